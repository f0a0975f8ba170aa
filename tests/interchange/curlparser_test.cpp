#include "fixture.h"
#include "interchange/curlparser.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

using namespace mako;
using namespace Qt::StringLiterals;

namespace {

QStringList keys(const QList<KeyValuePair>& rows)
{
    QStringList result;
    for (const KeyValuePair& row : rows)
        result.append(row.key + u'=' + row.value + (row.isEnabled ? u""_s : u" (off)"_s));
    return result;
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
    for (const Case& c : cases) {
        const auto words = CurlParser::shellWords(c.text);
        ASSERT_TRUE(words.has_value()) << c.text.toStdString();
        EXPECT_EQ(*words, c.words) << c.text.toStdString();
    }
    for (const QString& open : {u"a 'b"_s, u"a \"b"_s, u"$'b"_s})
        EXPECT_FALSE(CurlParser::shellWords(open).has_value()) << open.toStdString();
}

TEST(CurlParser, rejectsWhatIsNotACurlCommandWithAURL)
{
    for (const QString& text :
        {u""_s, u"curl"_s, u"  curl  "_s, u"wget https://a.test"_s, u"curly https://a.test"_s,
            u"curl -H 'X: 1'"_s, u"curl -o out.json"_s, u"curl 'https://a.test"_s})
        EXPECT_FALSE(CurlParser::parse(text).has_value()) << text.toStdString();
    EXPECT_TRUE(CurlParser::parse(u"CURL https://a.test"_s).has_value());
    EXPECT_TRUE(CurlParser::parse(u"/usr/bin/curl https://a.test"_s).has_value());
}

TEST(CurlParser, methodFollowsCurl)
{
    struct Case {
        QString command;
        HTTPMethod method;
    };
    const Case cases[] {
        {u"curl https://a.test"_s, HTTPMethod::get},
        {u"curl -X put https://a.test"_s, HTTPMethod::put},
        {u"curl -XDELETE https://a.test"_s, HTTPMethod::delete_},
        {u"curl -X 'PATCH' https://a.test"_s, HTTPMethod::patch},
        {u"curl -X PROPFIND https://a.test"_s, HTTPMethod::get},
        {u"curl -d x=1 https://a.test"_s, HTTPMethod::post},
        {u"curl -d x=1 -X PUT https://a.test"_s, HTTPMethod::put},
        {u"curl -I https://a.test"_s, HTTPMethod::head},
        {u"curl -G -d q=1 https://a.test"_s, HTTPMethod::get},
        {u"curl -F a=1 https://a.test"_s, HTTPMethod::post},
    };
    for (const Case& c : cases) {
        const auto request = CurlParser::parse(c.command);
        ASSERT_TRUE(request.has_value()) << c.command.toStdString();
        EXPECT_EQ(request->method, c.method) << c.command.toStdString();
    }
}

TEST(CurlParser, optionValuesAreNeverTakenForTheURL)
{
    const auto request = CurlParser::parse(
        u"curl -o out.json -b jar.txt -c jar.txt -A agent -e https://ref.test -m 5 "
        "--connect-timeout 3 -w '%{http_code}' -x http://proxy.test:3128 -E cert.pem "
        "--cacert ca.pem -T up.bin --data-urlencode 'q=a b&c' -sSLk https://api.test/v1/users"_s);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->url, u"https://api.test/v1/users"_s);
    EXPECT_EQ(request->name, u"users (api.test)"_s);
    EXPECT_EQ(keys(request->headers),
        (QStringList {u"User-Agent=agent"_s, u"Referer=https://ref.test"_s}));
    EXPECT_EQ(request->body, u"q=a%20b%26c"_s);

    const auto viaUrl = CurlParser::parse(u"curl --url https://b.test/x -H 'Accept: */*'"_s);
    ASSERT_TRUE(viaUrl.has_value());
    EXPECT_EQ(viaUrl->url, u"https://b.test/x"_s);
}

TEST(CurlParser, headersAuthAndBody)
{
    const auto bearer = CurlParser::parse(
        u"curl -H 'authorization: BEARER abc.def' -H 'X-A: 1' -H 'bad' -H 'X-Empty;' -H 'X-B:' https://h.test"_s);
    ASSERT_TRUE(bearer.has_value());
    EXPECT_EQ(bearer->authType, AuthType::bearer);
    EXPECT_EQ(bearer->authToken, u"abc.def"_s);
    EXPECT_EQ(keys(bearer->headers), (QStringList {u"X-A=1"_s, u"X-Empty="_s}));

    // The token is the decoded text: sending encodes it again.
    const auto basic
        = CurlParser::parse(u"curl -H 'Authorization: Basic dXNlcjpwQHNzOnc=' h.test"_s);
    EXPECT_EQ(basic->authType, AuthType::basic);
    EXPECT_EQ(basic->authToken, u"user:p@ss:w"_s);
    EXPECT_EQ(keys(basic->headers), QStringList {u"="_s});
    const auto notBase64 = CurlParser::parse(u"curl -H 'Authorization: Basic ###' h.test"_s);
    EXPECT_EQ(notBase64->authType, AuthType::none);
    EXPECT_EQ(keys(notBase64->headers), QStringList {u"Authorization=Basic ###"_s});
    const auto digest = CurlParser::parse(u"curl -H 'Authorization: Digest x' -u ann:pw h.test"_s);
    EXPECT_EQ(digest->authType, AuthType::basic);
    EXPECT_EQ(digest->authToken, u"ann:pw"_s);

    const auto json = CurlParser::parse(u"curl --json '{\"a\":1}' h.test"_s);
    EXPECT_EQ(json->bodyType, RequestBodyType::json);
    EXPECT_EQ(keys(json->headers),
        (QStringList {u"Content-Type=application/json"_s, u"Accept=application/json"_s}));
    const auto joined
        = CurlParser::parse(u"curl -d a=1 --data-raw '@b' --data-binary '[1]' h.test"_s);
    EXPECT_EQ(joined->body, u"a=1&@b&[1]"_s);
    EXPECT_EQ(joined->bodyType, RequestBodyType::raw);
    const auto templated = CurlParser::parse(
        u"curl -H 'Content-Type: application/json' -d '{\"id\": {{id}}}' h.test"_s);
    EXPECT_EQ(templated->bodyType, RequestBodyType::json);

    const auto form = CurlParser::parse(u"curl -F name=Ana -F photo=@me.jpg 'h.test/up?x=1'"_s);
    EXPECT_EQ(form->bodyType, RequestBodyType::formData);
    EXPECT_EQ(form->url, u"h.test/up?x=1"_s);
    EXPECT_EQ(keys(form->queryParams), (QStringList {u"name=Ana"_s, u"photo=@me.jpg (off)"_s}));
}

TEST(CurlParser, queryMovesIntoRowsSoItIsSentOnce)
{
    const auto request
        = CurlParser::parse(u"curl 'https://h.test/api/users?page=2&q&name=a%20b#top'"_s);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->url, u"https://h.test/api/users#top"_s);
    EXPECT_EQ(keys(request->queryParams), (QStringList {u"page=2"_s, u"q="_s, u"name=a b"_s}));
    EXPECT_EQ(request->name, u"users (h.test)"_s);
    EXPECT_EQ(keys(request->headers), QStringList {u"="_s});

    const auto getData = CurlParser::parse(u"curl -G --data-urlencode 'q=ü x' https://h.test/s"_s);
    EXPECT_EQ(getData->url, u"https://h.test/s"_s);
    EXPECT_EQ(keys(getData->queryParams), QStringList {u"q=ü x"_s});
    EXPECT_EQ(getData->bodyType, RequestBodyType::none);

    EXPECT_EQ(CurlParser::parse(u"curl https://h.test/"_s)->name, u"h.test"_s);
    EXPECT_EQ(CurlParser::parse(u"curl api"_s)->name, u"api"_s);
    EXPECT_EQ(CurlParser::parse(u"curl 'a b'"_s)->name, u"Imported Request"_s);
}

TEST(CurlParser, browserAndDocumentationCommands)
{
    const auto chrome = CurlParser::parse(QString::fromUtf8(fixture(u"curl/chrome-post.sh"_s)));
    ASSERT_TRUE(chrome.has_value());
    EXPECT_EQ(chrome->method, HTTPMethod::post);
    EXPECT_EQ(chrome->url, u"https://api.shopfront.test/v2/orders"_s);
    EXPECT_EQ(keys(chrome->queryParams), (QStringList {u"expand=items"_s, u"currency=EUR"_s}));
    EXPECT_EQ(chrome->headers.size(), 11);
    EXPECT_EQ(chrome->headers[6].value,
        uR"("Chromium";v="118", "Google Chrome";v="118", "Not=A?Brand";v="99")"_s);
    EXPECT_EQ(chrome->headers.last().key, u"Cookie"_s);
    EXPECT_EQ(chrome->headers.last().value,
        u"session_id=9f2c1e7a; theme=dark; consent={\"ads\":false}"_s);
    EXPECT_EQ(chrome->bodyType, RequestBodyType::json);
    EXPECT_EQ(chrome->body,
        uR"({"customer":"O'Brien","note":"Leave at door\nRing twice","items":[{"sku":"A-1","qty":2}],"total":"12,50 €"})"_s);

    const auto firefox = CurlParser::parse(QString::fromUtf8(fixture(u"curl/firefox-put.sh"_s)));
    ASSERT_TRUE(firefox.has_value());
    EXPECT_EQ(firefox->method, HTTPMethod::put);
    EXPECT_EQ(firefox->authType, AuthType::bearer);
    EXPECT_EQ(firefox->authToken, u"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiI0MiJ9.c2lnbmF0dXJl"_s);
    EXPECT_EQ(firefox->headers.size(), 8);
    EXPECT_EQ(firefox->body, u"name=Ana%20Lu&city=M%C3%BCnchen&newsletter=on"_s);
    EXPECT_EQ(firefox->bodyType, RequestBodyType::raw);
    EXPECT_EQ(firefox->name, u"42 (api.shopfront.test)"_s);

    const auto docs = CurlParser::parse(QString::fromUtf8(fixture(u"curl/docs-multiline.sh"_s)));
    ASSERT_TRUE(docs.has_value());
    EXPECT_EQ(docs->url, u"https://api.payments.test/v1/charges"_s);
    EXPECT_EQ(docs->authType, AuthType::basic);
    EXPECT_EQ(docs->authToken, u"sk_test_4eC39HqLyjWDarjtT1zdp7dc:"_s);
    EXPECT_EQ(keys(docs->headers), QStringList {u"Idempotency-Key=\"a1b2\""_s});
    EXPECT_EQ(docs->body, u"amount=2000&currency=usd&description=Charge for $5 `coupon`"_s);
}
