#include "fixture.h"
#include "interchange/curlparser.h"
#include "support/qtprinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace mako;
using namespace Qt::StringLiterals;

namespace {

APIRequest parsedFixture(const QString& name)
{
    const auto parsed = CurlParser::parse(QString::fromUtf8(fixture(u"curl/"_s + name)));
    EXPECT_TRUE(parsed.ok()) << name.toStdString();
    return parsed ? parsed->request : APIRequest {};
}

// What a parse gave, on one line: the request's summary, or the error prefixed "error: ".
QString outcome(const Result<CurlParser::CurlImport>& parsed)
{
    return parsed ? summary(parsed->request) : u"error: "_s + parsed.errorMessage();
}

// "{form}" in an expected outcome stands for the header row curl's data options add.
QString withFormType(QString expected)
{
    return expected.replace(u"{form}"_s, u"Content-Type=application/x-www-form-urlencoded"_s);
}

} // namespace

TEST(ShellWords, quotingFollowsThePosixShell)
{
    struct Case {
        QString text;
        QStringList words;
    };
    const Case cases[] {
        {u"a  b\tc"_s, {u"a"_s, u"b"_s, u"c"_s}},
        {u"'it'\\''s' x"_s, {u"it's"_s, u"x"_s}},
        {uR"("say \"hi\" \$HOME \\ \n" end)"_s, {uR"(say "hi" $HOME \ \n)"_s, u"end"_s}},
        {u"$'a\\nb\\tc\\'d\\\\e\\x41\\u20ac\\303\\251'"_s, {u"a\nb\tc'd\\eA€é"_s}},
        {u"one\\\n  two \\\r\n three"_s, {u"one"_s, u"two"_s, u"three"_s}},
        {u"one\ntwo\r\nthree"_s, {u"one"_s, u"two"_s, u"three"_s}},
        {u"pre'mid dle'post \"\" ''"_s, {u"premid dlepost"_s, u""_s, u""_s}},
        {u"a\\ b \\'c"_s, {u"a b"_s, u"'c"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurlParser::shellWords(c.text), c.words) << c.text.toStdString();
    for (const QString& open : {u"a 'b"_s, u"a \"b"_s, u"$'b"_s})
        EXPECT_FALSE(CurlParser::shellWords(open).has_value()) << open.toStdString();
}

TEST(CurlParser, rejectsWhatIsNotACurlCommandWithAURL)
{
    for (const QString& text :
        {u""_s, u"curl"_s, u"  curl  "_s, u"wget https://a.test"_s, u"curly https://a.test"_s,
            u"curl -H 'X: 1'"_s, u"curl -o out.json"_s, u"curl 'https://a.test"_s})
        EXPECT_EQ(outcome(CurlParser::parse(text)), u"error: Could not parse cURL command."_s)
            << text.toStdString();
}

TEST(CurlParser, commandBecomesTheRequestCurlWouldSend)
{
    struct Case {
        QString command;
        QString expected; // outcome()
    };
    const Case cases[] {
        // Method: -X wins, the seven in any letters, any other kept as curl sends it; data means
        // POST, -G moves it into the query.
        {u"CURL -X put https://a.test"_s, u"a.test: PUT https://a.test"_s},
        {u"/usr/bin/curl -XDELETE https://a.test"_s, u"a.test: DELETE https://a.test"_s},
        {u"curl -X PURGE https://a.test"_s, u"a.test: PURGE https://a.test"_s},
        {u"curl -X propfind -H 'Depth: 1' -d '<propfind/>' h.test"_s,
            u"h.test: propfind h.test H[Depth=1, {form}] Raw[<propfind/>]"_s},
        {u"curl -X 'PUR GE' https://a.test"_s, u"error: The method PUR GE cannot be sent."_s},
        {u"curl -d x=1 -X PUT https://a.test"_s,
            u"a.test: PUT https://a.test H[{form}] Raw[x=1]"_s},
        {u"curl -X GET -d '{\"query\":{}}' h.test"_s,
            u"h.test: GET h.test H[{form}] JSON[{\"query\":{}}]"_s},
        {u"curl -I https://a.test"_s, u"a.test: HEAD https://a.test"_s},
        {u"curl -I -d x h.test"_s,
            u"error: A HEAD request (-I) cannot carry a body; curl refuses the command too."_s},
        {u"curl -d x -F y=1 h.test"_s,
            u"error: Data (-d) and form fields (-F) cannot go in one request; curl refuses the "
            "command too."_s},
        // -G and --url-query add to the query as typed, before the fragment.
        {u"curl -G --data-urlencode 'q=ü x' -d a=1 'https://a.test/s?k#top'"_s,
            u"s (a.test): GET https://a.test/s?k&q=%C3%BC+x&a=1#top"_s},
        {u"curl -G -d '' --url-query 'q=a b+c' --url-query '+r=a+c' h.test/p"_s,
            u"p (h.test): GET h.test/p?q=a+b%2Bc&r=a+c"_s},
        // The query stays in the URL exactly as typed.
        {u"curl 'https://h.test/q?pretty&time=2015-07-01T20:10:51.781Z&_source=a,b&q=a+b'"_s,
            u"q (h.test): GET https://h.test/q?pretty&time=2015-07-01T20:10:51.781Z&_source=a,b"
            "&q=a+b"_s},
        // The values of options are never taken for the URL.
        {u"curl -o out.json -c jar.txt -A agent -e https://ref.test -m 5 --connect-timeout 3 "
         "-w '%{http_code}' -x http://proxy.test:3128 -E cert.pem --cacert ca.pem -r 0-9 "
         "--data-urlencode 'q=a b&c' -sSLk https://api.test/v1/users"_s,
            u"users (api.test): POST https://api.test/v1/users H[User-Agent=agent, "
            "Referer=https://ref.test, Range=bytes=0-9, {form}] Raw[q=a+b%26c]"_s},
        {u"curl --url https://b.test/x -H 'Accept: */*'"_s,
            u"x (b.test): GET https://b.test/x H[Accept=*/*]"_s},
        // Headers: "Name;" is an empty value, "Name:" and "bad" send nothing.
        {u"curl -H 'authorization: BEARER abc.def' -H 'X-A: 1' -H 'bad' -H 'X-Empty;' "
         "-H 'X-B:' h.test"_s,
            u"h.test: GET h.test H[X-A=1, X-Empty=] Bearer Token[abc.def]"_s},
        // The Basic token is the decoded text: sending encodes it again.
        {u"curl -H 'Authorization: Basic dXNlcjpwQHNzOnc=' h.test"_s,
            u"h.test: GET h.test Basic Auth[user:p@ss:w]"_s},
        {u"curl -H 'Authorization: Basic ###' --oauth2-bearer t h.test"_s,
            u"h.test: GET h.test H[Authorization=Basic ###] Bearer Token[t]"_s},
        // curl's own Content-Type: the form type for data, unless given or left out; --json
        // brings its two headers and appends its pieces without "&".
        {u"curl -d a=1 --json '[1]' -d b h.test"_s,
            u"h.test: POST h.test H[Content-Type=application/json, Accept=application/json] "
            "JSON[a=1[1]&b]"_s},
        {u"curl -H 'content-type: application/json' -d '{\"id\": {{id}}}' h.test"_s,
            u"h.test: POST h.test H[content-type=application/json] JSON[{\"id\": {{id}}}]"_s},
        {u"curl -H 'Content-Type:' -d '[1]' h.test"_s, u"h.test: POST h.test Raw[[1]]"_s},
        {u"curl -d a=1 --data-raw '@b' --data-binary '[1]' h.test"_s,
            u"h.test: POST h.test H[{form}] Raw[a=1&@b&[1]]"_s},
        // Form fields live in the rows (a file switched off), so the URL keeps its query; values
        // are unquoted and cut at ";" as curl does.
        {u"curl -F name=Ana -F photo=@me.jpg -F 'a=  v w  ' -F 'b=\" q;r \"' -F 'c=x;d' "
         "--form-string 'e=@f;g' 'h.test/up?x=1'"_s,
            u"up (h.test): POST h.test/up?x=1 Q[name=Ana, photo=@me.jpg (off), a=v w, b= q;r , "
            "c=x, e=@f;g] Form Data[]"_s},
        {u"curl https://h.test/"_s, u"h.test: GET https://h.test/"_s},
        {u"curl 'h.test/users?id={{id}}'"_s, u"users (h.test): GET h.test/users?id={{id}}"_s},
        {u"curl 'a b'"_s, u"Imported Request: GET a b"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outcome(CurlParser::parse(c.command)), withFormType(c.expected))
            << c.command.toStdString();
    // Nothing to import still leaves one blank row to type into.
    const auto bare = CurlParser::parse(u"curl api"_s);
    EXPECT_EQ(
        rowsText(bare->request.headers) + u'|' + rowsText(bare->request.queryParams), u"=|="_s);
}

// What the request cannot hold is a warning in an import, and refuses a command sent at once.
TEST(CurlParser, whatTheRequestCannotHoldIsReported)
{
    struct Case {
        QString command;
        QString imported; // summary of the lenient import
        QString warning;
    };
    const Case cases[] {
        {u"curl -F a=1 -F 'photo=@me.jpg' h.test"_s,
            u"h.test: POST h.test Q[a=1, photo=@me.jpg (off)] Form Data[]"_s,
            u"--form photo=@me.jpg uploads a file, which a request cannot hold; the field is "
            "left out."_s},
        {u"curl -F 'z=v;type=text/x' h.test"_s, u"h.test: POST h.test Q[z=v] Form Data[]"_s,
            u"--form z=v;type=text/x sets the part's type, file name or headers, which a "
            "request cannot hold; they are left out."_s},
        {u"curl --anyauth -u ann:pw h.test"_s, u"h.test: GET h.test"_s,
            u"--anyauth authentication cannot be held by a request; the --user credentials are "
            "left out."_s},
        {u"curl --aws-sigv4 osc:osc:eu:api -u ak:sk h.test"_s, u"h.test: GET h.test"_s,
            u"--aws-sigv4 osc:osc:eu:api authentication cannot be held by a request; the --user "
            "credentials are left out."_s},
        {u"curl -u ann h.test"_s, u"h.test: GET h.test Basic Auth[ann]"_s,
            u"--user ann gives no password, which curl would ask for."_s},
        {u"curl -T up.bin h.test"_s, u"h.test: GET h.test"_s,
            u"--upload-file up.bin uploads a file, which a request cannot hold."_s},
        {u"curl -b jar.txt h.test"_s, u"h.test: GET h.test"_s,
            u"--cookie jar.txt reads cookies from a file, which a request cannot hold; they are "
            "left out."_s},
        {u"curl -H 'User-Agent:' h.test"_s, u"h.test: GET h.test"_s,
            u"-H 'user-agent:' leaves out a header that a request always sends."_s},
        {u"curl -X HEAD -d x h.test"_s, u"h.test: HEAD h.test"_s,
            u"A HEAD request carries no body; the data is left out."_s},
        {u"curl h.test/a h.test/b"_s, u"a (h.test): GET h.test/a"_s,
            u"Only the first URL is imported; curl would also send h.test/b."_s},
    };
    for (const Case& c : cases) {
        const auto imported = CurlParser::parse(c.command);
        EXPECT_EQ(outcome(imported), c.imported) << c.command.toStdString();
        EXPECT_EQ(imported ? imported->warnings : QStringList(), QStringList {c.warning});
        EXPECT_EQ(
            outcome(CurlParser::parse(c.command, {.strict = true})), u"error: "_s + c.warning);
    }
}

// curl's challenge and signature options give the request their kind, in either order with -u.
TEST(CurlParser, challengeAndSignatureOptionsBecomeTheirAuthKind)
{
    const struct {
        QString command;
        QString expected;
    } cases[] {
        {u"curl --digest -u 'ann:p:w' h.test"_s, u"h.test: GET h.test Digest Auth[ann:p:w]"_s},
        {u"curl -u ann:pw --ntlm h.test"_s, u"h.test: GET h.test NTLM[ann:pw]"_s},
        {u"curl --ntlm -u 'CORP\\ann:pw' h.test"_s, u"h.test: GET h.test NTLM[ann:pw] {CORP|||}"_s},
        {u"curl --negotiate -u : h.test"_s, u"h.test: GET h.test Negotiate[]"_s},
        {u"curl --negotiate h.test"_s, u"h.test: GET h.test Negotiate[]"_s},
        {u"curl --digest --basic -u ann:pw h.test"_s, u"h.test: GET h.test Basic Auth[ann:pw]"_s},
        {u"curl --digest -u ann:pw -H 'Authorization: Bearer t' h.test"_s,
            u"h.test: GET h.test Bearer Token[t]"_s},
        {u"curl --aws-sigv4 'aws:amz:eu-west-1:s3' -u 'AK:S/K+' "
         "-H 'x-amz-security-token: {{session}}' -H 'X-A: 1' https://s3.test/b"_s,
            u"b (s3.test): GET https://s3.test/b H[X-A=1] AWS Signature[AK:S/K+] "
            "{|eu-west-1|s3|{{session}}}"_s},
        {u"curl --aws-sigv4 aws:amz -u AK:SK h.test"_s,
            u"h.test: GET h.test AWS Signature[AK:SK]"_s},
    };
    for (const auto& c : cases) {
        const auto imported = CurlParser::parse(c.command, {.strict = true});
        EXPECT_EQ(outcome(imported), c.expected) << c.command.toStdString();
    }
}

// Files are read from the folder given, as curl reads them; without a folder none is read.
TEST(CurlParser, filesAreReadAsCurlReadsThem)
{
    QTemporaryDir folder;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // -d keeps each line up to its first CR or LF, a line being at most 255 bytes.
    write(u"lines.txt"_s, QByteArray("a=1\r\nb=2\nc\rd\n\ne\0f\n", 18));
    write(u"long.txt"_s, QByteArray(10, 'x') + '\r' + QByteArray(289, 'y') + "\nz");
    write(u"note.txt"_s, "line1\nline2\n");
    write(u"headers.txt"_s, "X-One: 1\r\nX-Two: 2\n\nbad\n");
    write(u"binary.dat"_s, "\xff\xfe");
    const QString lines = u"a=1\r\nb=2\nc\rd\n\ne"_s + QChar(0) + u"f\n"_s;
    const QString longLine = QString(10, u'x') + QString(45, u'y') + u'z';
    struct Case {
        QString arguments;
        QString expected; // outcome()
    };
    const Case cases[] {
        {u"-d @lines.txt"_s, u"h.test: POST h.test H[{form}] Raw[a=1b=2ce]"_s},
        {u"--data-ascii @long.txt"_s, u"h.test: POST h.test H[{form}] Raw[%1]"_s.arg(longLine)},
        {u"--data-binary @lines.txt"_s, u"h.test: POST h.test H[{form}] Raw["_s + lines + u']'},
        {u"--json @note.txt"_s,
            u"h.test: POST h.test H[Content-Type=application/json, Accept=application/json] "
            "JSON[line1\nline2\n]"_s},
        {u"--data-urlencode n@lines.txt"_s,
            u"h.test: POST h.test H[{form}] Raw[n=a%3D1%0D%0Ab%3D2%0Ac%0Dd%0A%0Ae%00f%0A]"_s},
        {u"-F 'msg=<note.txt' -H @headers.txt"_s,
            u"h.test: POST h.test H[X-One=1, X-Two=2] Q[msg=line1\nline2\n] Form Data[]"_s},
        {u"-d @-"_s, u"h.test: POST h.test H[{form}] Raw[from standard input]"_s},
        {u"-d @missing.txt"_s,
            u"error: Cannot read the file missing.txt for --data @missing.txt: "_s},
        {u"--data-binary @binary.dat"_s,
            u"error: --data-binary @binary.dat gives bytes that are not UTF-8 text, which a "
            "request cannot hold."_s},
    };
    const CurlParser::ParseOptions options {.folder = folder.path(),
        .standardInput = [] { return QByteArray("from standard\r\n input\n"); }};
    for (const Case& c : cases) {
        const QString command = u"curl h.test "_s + c.arguments;
        const QString expected = withFormType(c.expected);
        const QString actual = outcome(CurlParser::parse(command, options));
        // An error from the system ends in its own words.
        EXPECT_EQ(expected.endsWith(u": "_s) ? actual.left(expected.size()) : actual, expected)
            << command.toStdString();
    }
    // Without a folder, or without standard input, nothing is read.
    EXPECT_EQ(outcome(CurlParser::parse(u"curl h.test -d @note.txt"_s)),
        u"error: --data @note.txt reads the file note.txt, and an import reads no files: put "
        "the file's contents into the command instead."_s);
    EXPECT_EQ(outcome(CurlParser::parse(u"curl h.test -d @-"_s, {.folder = folder.path()})),
        u"error: --data @- reads standard input, which is not read here."_s);
}

TEST(CurlParser, browserAndDocumentationCommands)
{
    APIRequest chrome = parsedFixture(u"chrome-post.sh"_s);
    ASSERT_EQ(chrome.headers.size(), 11);
    EXPECT_EQ(chrome.headers[6].value,
        uR"("Chromium";v="118", "Google Chrome";v="118", "Not=A?Brand";v="99")"_s);
    EXPECT_EQ(chrome.headers.last().key + u": "_s + chrome.headers.last().value,
        u"Cookie: session_id=9f2c1e7a; theme=dark; consent={\"ads\":false}"_s);
    chrome.headers.clear();
    EXPECT_EQ(summary(chrome),
        uR"(orders (api.shopfront.test): POST https://api.shopfront.test/v2/orders?expand=items&currency=EUR JSON[{"customer":"O'Brien","note":"Leave at door\nRing twice","items":[{"sku":"A-1","qty":2}],"total":"12,50 €"}])"_s);

    APIRequest firefox = parsedFixture(u"firefox-put.sh"_s);
    EXPECT_EQ(firefox.headers.size(), 8);
    firefox.headers.clear();
    EXPECT_EQ(summary(firefox),
        u"42 (api.shopfront.test): PUT https://api.shopfront.test/v2/profile/42 "
        "Raw[name=Ana%20Lu&city=M%C3%BCnchen&newsletter=on] "
        "Bearer Token[eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiI0MiJ9.c2lnbmF0dXJl]"_s);

    EXPECT_EQ(summary(parsedFixture(u"docs-multiline.sh"_s)),
        withFormType(u"charges (api.payments.test): POST https://api.payments.test/v1/charges "
                     "H[Idempotency-Key=\"a1b2\", {form}] "
                     "Raw[amount=2000&currency=usd&description=Charge for $5 "
                     "`coupon`] Basic Auth[sk_test_4eC39HqLyjWDarjtT1zdp7dc:]"_s));
}

// A certificate belongs to a host, not to a request: the options become an entry for the URL's
// host (and its port when the URL names one), with files found where curl would find them.
TEST(CurlParser, certificateOptionsBecomeAnEntryForTheHost)
{
    const auto describe = [](const std::optional<HostCertificate>& entry) {
        if (!entry)
            return u"none"_s;
        return QStringList {entry->host,
            entry->type == HostCertificate::Type::pkcs12 ? u"P12"_s : u"PEM"_s,
            entry->certificateFile, entry->keyFile, entry->passphrase, entry->caBundleFile}
            .join(u'|');
    };
    const struct {
        QString command;
        QString entry;
        QString warning;
    } cases[] {
        {u"curl https://api.test/a"_s, u"none"_s, {}},
        {u"curl --cert c.pem --key k.pem https://api.test/a"_s,
            u"api.test|PEM|/work/c.pem|/work/k.pem||"_s, {}},
        {u"curl -E '/a\\:b/c.pem:pa:ss' --key /k.pem h.test:8443"_s,
            u"h.test:8443|PEM|/a:b/c.pem|/k.pem|pa:ss|"_s, {}},
        {u"curl --cert id.p12 --cert-type p12 --pass pw http://[::1]:9/"_s,
            u"[::1]:9|P12|/work/id.p12||pw|"_s, {}},
        {u"curl --cacert ca.pem https://API.test"_s, u"api.test|PEM||||/work/ca.pem"_s, {}},
        {u"curl --cert c.der --cert-type DER https://api.test"_s, u"api.test|PEM|/work/c.der|||"_s,
            u"--cert-type DER is not one Mako reads; the certificate is taken as PEM."_s},
        {u"curl --cert c.pem '{{base}}/a'"_s, u"none"_s,
            u"The certificate options are left out: the URL names no host to keep them for."_s},
    };
    for (const auto& c : cases) {
        const auto imported = CurlParser::parse(c.command, {.folder = u"/work"_s});
        ASSERT_TRUE(imported.ok()) << c.command.toStdString();
        EXPECT_EQ(describe(imported->certificate), c.entry) << c.command.toStdString();
        EXPECT_EQ(imported->warnings, c.warning.isEmpty() ? QStringList() : QStringList {c.warning})
            << c.command.toStdString();
    }
    const auto documented = CurlParser::parse(QString::fromUtf8(fixture(u"curl/mtls-pkcs12.sh"_s)));
    ASSERT_TRUE(documented.ok());
    EXPECT_EQ(describe(documented->certificate),
        u"payments.corp.example:8443|P12|/etc/pki/client/ops.p12||open sesame|"
        "/etc/pki/corp-root.pem"_s);
    EXPECT_EQ(documented->request.headers.size(), 1);
}
