#include "fixture.h"
#include "interchange/curlparser.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

using namespace mako;
using namespace Qt::StringLiterals;

namespace {

APIRequest parsedFixture(const QString& name)
{
    const auto request = CurlParser::parse(QString::fromUtf8(fixture(u"curl/"_s + name)));
    EXPECT_TRUE(request.has_value()) << name.toStdString();
    return request.value_or(APIRequest {});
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
        EXPECT_FALSE(CurlParser::parse(text).has_value()) << text.toStdString();
}

TEST(CurlParser, commandBecomesTheRequestCurlWouldSend)
{
    struct Case {
        QString command;
        QString expected; // summary()
    };
    const Case cases[] {
        // Method: -X wins, known names only; data means POST, -G moves it into the query.
        {u"CURL -X put https://a.test"_s, u"a.test: PUT https://a.test"_s},
        {u"/usr/bin/curl -XDELETE https://a.test"_s, u"a.test: DELETE https://a.test"_s},
        {u"curl -X PROPFIND https://a.test"_s, u"a.test: GET https://a.test"_s},
        {u"curl -d x=1 -X PUT https://a.test"_s, u"a.test: PUT https://a.test Raw[x=1]"_s},
        {u"curl -I https://a.test"_s, u"a.test: HEAD https://a.test"_s},
        {u"curl -G --data-urlencode 'q=ü x' https://a.test/s"_s,
            u"s (a.test): GET https://a.test/s Q[q=ü x]"_s},
        // The values of options are never taken for the URL.
        {u"curl -o out.json -b jar.txt -c jar.txt -A agent -e https://ref.test -m 5 "
         "--connect-timeout 3 -w '%{http_code}' -x http://proxy.test:3128 -E cert.pem "
         "--cacert ca.pem -T up.bin --data-urlencode 'q=a b&c' -sSLk https://api.test/v1/users"_s,
            u"users (api.test): POST https://api.test/v1/users "
            "H[User-Agent=agent, Referer=https://ref.test] Raw[q=a%20b%26c]"_s},
        {u"curl --url https://b.test/x -H 'Accept: */*'"_s,
            u"x (b.test): GET https://b.test/x H[Accept=*/*]"_s},
        // Headers: "Name;" is an empty value, "Name:" and "bad" send nothing.
        {u"curl -H 'authorization: BEARER abc.def' -H 'X-A: 1' -H 'bad' -H 'X-Empty;' "
         "-H 'X-B:' h.test"_s,
            u"h.test: GET h.test H[X-A=1, X-Empty=] Bearer Token[abc.def]"_s},
        // The Basic token is the decoded text: sending encodes it again.
        {u"curl -H 'Authorization: Basic dXNlcjpwQHNzOnc=' h.test"_s,
            u"h.test: GET h.test Basic Auth[user:p@ss:w]"_s},
        {u"curl -H 'Authorization: Basic ###' h.test"_s,
            u"h.test: GET h.test H[Authorization=Basic ###]"_s},
        {u"curl -H 'Authorization: Digest x' -u ann:pw h.test"_s,
            u"h.test: GET h.test H[Authorization=Digest x] Basic Auth[ann:pw]"_s},
        // Body type: --json, a JSON document or a JSON Content-Type; data options join with &.
        {u"curl --json '{\"a\":1}' h.test"_s,
            u"h.test: POST h.test H[Content-Type=application/json, Accept=application/json] "
            "JSON[{\"a\":1}]"_s},
        {u"curl -H 'Content-Type: application/json' -d '{\"id\": {{id}}}' h.test"_s,
            u"h.test: POST h.test H[Content-Type=application/json] JSON[{\"id\": {{id}}}]"_s},
        {u"curl -d a=1 --data-raw '@b' --data-binary '[1]' h.test"_s,
            u"h.test: POST h.test Raw[a=1&@b&[1]]"_s},
        // Form fields live in the rows (a file switched off), so the URL keeps its query.
        {u"curl -F name=Ana -F photo=@me.jpg 'h.test/up?x=1'"_s,
            u"up (h.test): POST h.test/up?x=1 Q[name=Ana, photo=@me.jpg (off)] Form Data[]"_s},
        // The query moves into rows so that it is sent once.
        {u"curl 'https://h.test/api/users?page=2&q&name=a%20b#top'"_s,
            u"users (h.test): GET https://h.test/api/users#top Q[page=2, q=, name=a b]"_s},
        {u"curl https://h.test/"_s, u"h.test: GET https://h.test/"_s},
        {u"curl 'a b'"_s, u"Imported Request: GET a b"_s},
    };
    for (const Case& c : cases) {
        const auto request = CurlParser::parse(c.command);
        ASSERT_TRUE(request.has_value()) << c.command.toStdString();
        EXPECT_EQ(summary(*request), c.expected) << c.command.toStdString();
    }
    // Nothing to import still leaves one blank row to type into.
    const auto bare = CurlParser::parse(u"curl api"_s);
    EXPECT_EQ(rowsText(bare->headers) + u'|' + rowsText(bare->queryParams), u"=|="_s);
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
        uR"(orders (api.shopfront.test): POST https://api.shopfront.test/v2/orders Q[expand=items, currency=EUR] JSON[{"customer":"O'Brien","note":"Leave at door\nRing twice","items":[{"sku":"A-1","qty":2}],"total":"12,50 €"}])"_s);

    APIRequest firefox = parsedFixture(u"firefox-put.sh"_s);
    EXPECT_EQ(firefox.headers.size(), 8);
    firefox.headers.clear();
    EXPECT_EQ(summary(firefox),
        u"42 (api.shopfront.test): PUT https://api.shopfront.test/v2/profile/42 "
        "Raw[name=Ana%20Lu&city=M%C3%BCnchen&newsletter=on] "
        "Bearer Token[eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiI0MiJ9.c2lnbmF0dXJl]"_s);

    EXPECT_EQ(summary(parsedFixture(u"docs-multiline.sh"_s)),
        u"charges (api.payments.test): POST https://api.payments.test/v1/charges "
        "H[Idempotency-Key=\"a1b2\"] Raw[amount=2000&currency=usd&description=Charge for $5 "
        "`coupon`] Basic Auth[sk_test_4eC39HqLyjWDarjtT1zdp7dc:]"_s);
}
