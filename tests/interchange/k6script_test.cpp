#include "interchange/codegenerator.h"
#include "model/collection.h"
#include "support/rows.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace mako;
using namespace mako::test;
using namespace Qt::StringLiterals;

namespace {

// k6 is not on the test machines: node checks that a script parses as the module k6 loads.
void expectParses(const QString& script)
{
    if (QStandardPaths::findExecutable(u"node"_s).isEmpty())
        return;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(u"script.mjs"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(script.toUtf8()) > 0);
    file.close();
    QProcess node;
    node.start(u"node"_s, {u"--check"_s, file.fileName()});
    ASSERT_TRUE(node.waitForFinished(60000));
    EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString() << "\n"
                                  << script.toStdString();
}

Collection collectionWithFolders()
{
    Collection collection {.name = u"Shop"_s};
    collection.authType = AuthType::bearer;
    collection.authToken = u"{{token}}"_s;
    collection.requests = {
        {.name = u"login"_s, .url = u"{{base}}/login"_s, .authType = AuthType::inherit},
        {.name = u"list"_s, .url = u"{{base}}/items"_s},
        {.name = u"add"_s,
            .url = u"{{base}}/items"_s,
            .method = HTTPMethod::post,
            .bodyType = RequestBodyType::json,
            .body = u"{\"sku\": \"{{sku}}\"}"_s,
            .authType = AuthType::basic,
            .authToken = u"ann:pw"_s},
        {.name = u"health"_s, .url = u"https://h.test/health"_s},
        {.name = u"delete \"it\""_s,
            .url = u"{{base}}/items/1"_s,
            .method = HTTPMethod::delete_,
            .authType = AuthType::inherit},
    };
    const auto& r = collection.requests;
    collection.folders = {{.name = u"Items"_s, .requestIDs = {r[1].id, r[2].id, r[4].id}}};
    return collection;
}

} // namespace

TEST(K6Script, aRequestBecomesOneIterationOfTheDefaultFunction)
{
    EXPECT_EQ(CodeGenerator::languages().value(7), u"k6"_s);
    EXPECT_EQ(CodeGenerator::generate(7, {.url = u"https://h.test/a"_s}),
        u"import http from \"k6/http\";\n"
        "import { check } from \"k6\";\n"
        "\n"
        "export default function () {\n"
        "  const res = http.request(\"GET\", \"https://h.test/a\");\n"
        "  check(res, { \"status is 2xx\": (r) => r.status >= 200 && r.status < 300 });\n"
        "}\n"_s);
}

// Variables become the values `k6 run -e` passes; headers, bodies and the auth kinds k6 can do
// itself are its own; the rest say what to add.
TEST(K6Script, requestsRenderTheirPartsForK6)
{
    struct Case {
        const char* name;
        APIRequest request;
        QStringList lines;
        QString absent;
    };
    const OAuth2Settings oauth {.grant = OAuth2Grant::clientCredentials,
        .authUrl = {},
        .tokenUrl = u"https://id.test/token"_s,
        .clientId = u"app"_s,
        .scope = {},
        .audience = {},
        .extraParams = {},
        .clientAuth = OAuth2ClientAuth::basicHeader,
        .username = {},
        .redirectPort = 0};
    const Case cases[] {
        {"variables",
            {.url = u"{{base}}/u?t={{$timestamp}}"_s,
                .method = HTTPMethod::post,
                .headers = {row(u"X-Trace"_s, u"{{trace-id}}"_s), row(u"accept"_s, u"a/1"_s),
                    row(u"Accept"_s, u"b/2"_s), row(u"X-Off"_s, u"1"_s, false)},
                .queryParams = {row(u"id"_s, u"{{id}}"_s)},
                .bodyType = RequestBodyType::json,
                .body = u"{\"n\": \"{{name}}\"}"_s,
                .authType = AuthType::bearer,
                .authToken = u"{{token}}"_s},
            {u"  const res = http.request(\"POST\", __ENV.base + \"/u?t={{$timestamp}}&id=\" + "
             "__ENV.id, \"{\\\"n\\\": \\\"\" + __ENV.name + \"\\\"}\", {"_s,
                u"      \"X-Trace\": \"\" + __ENV[\"trace-id\"],"_s,
                u"      \"accept\": \"a/1, b/2\","_s,
                u"      \"Authorization\": \"Bearer \" + __ENV.token,"_s,
                u"      \"Content-Type\": \"application/json\","_s},
            u"X-Off"_s},
        {"form",
            {.url = u"https://h.test/f"_s,
                .method = HTTPMethod::patch,
                .headers = {row(u"Content-Type"_s, u"text/plain"_s)},
                .queryParams = {row(u"a\"b"_s, u"1"_s), row(u"c"_s, u"{{c}}"_s)},
                .bodyType = RequestBodyType::formData,
                .authType = AuthType::apiKey,
                .authToken = u"k1"_s},
            {u"  const res = http.request(\"PATCH\", \"https://h.test/f\", "
             "\"--MakoK6FormBoundary7MA4YWxkTrZu0gW\\r\\nContent-Disposition: form-data; "
             "name=\\\"a%22b\\\"\\r\\n\\r\\n1\\r\\n--MakoK6FormBoundary7MA4YWxkTrZu0gW\\r\\n"
             "Content-Disposition: form-data; name=\\\"c\\\"\\r\\n\\r\\n\" + __ENV.c + "
             "\"\\r\\n--MakoK6FormBoundary7MA4YWxkTrZu0gW--\\r\\n\", {"_s,
                u"      \"X-API-Key\": \"k1\","_s,
                u"      \"Content-Type\": \"multipart/form-data; "
                "boundary=MakoK6FormBoundary7MA4YWxkTrZu0gW\","_s},
            u"text/plain"_s},
        {"digest",
            {.url = u"https://h.test/d"_s,
                .authType = AuthType::digest,
                .authToken = u"ann:{{pw}}"_s},
            {u"  const res = http.request(\"GET\", \"https://ann:\" + __ENV.pw + \"@h.test/d\", "
             "null, {"_s,
                u"    auth: \"digest\","_s},
            u"// "_s},
        {"ntlm",
            {.url = u"https://h.test/n"_s,
                .authType = AuthType::ntlm,
                .authToken = u"ann:p w"_s,
                .authDomain = u"CORP"_s},
            {u"  const res = http.request(\"GET\", \"https://CORP%5Cann:p%20w@h.test/n\", null, {"_s,
                u"    auth: \"ntlm\","_s},
            u"// "_s},
        // Without a scheme the credentials have nowhere to go in the URL.
        {"digest without a scheme",
            {.url = u"{{base}}/d"_s, .authType = AuthType::digest, .authToken = u"ann:pw"_s},
            {u"// This request uses Digest authentication as \"ann\": add your HTTP library's "
             "Digest support, which answers the server's challenge."_s},
            u"auth:"_s},
        {"oauth2",
            {.url = u"https://h.test/me"_s,
                .authType = AuthType::oauth2,
                .authToken = u"kept"_s,
                .oauth2 = oauth},
            {u"      \"Authorization\": \"Bearer ACCESS_TOKEN\","_s}, u"kept"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString script = CodeGenerator::generateK6(c.request);
        const QStringList lines = script.split(u'\n');
        for (const QString& line : c.lines)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << script.toStdString();
        EXPECT_FALSE(script.contains(c.absent)) << script.toStdString();
        expectParses(script);
    }
}

TEST(K6Script, aCollectionIsOneScenarioWithItsFoldersAsGroups)
{
    const QString script = CodeGenerator::generateK6Collection(collectionWithFolders());
    expectParses(script);
    QStringList calls;
    for (const QString& line : script.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u"group("_s) || trimmed.startsWith(u"tags:"_s)
            || trimmed.startsWith(u"\"Authorization\""_s) || trimmed.startsWith(u"});"_s)
            || trimmed.startsWith(u"export"_s) || trimmed.startsWith(u"iterations"_s))
            calls.append(line);
    }
    // The run's order: a folder's requests split by one outside it make two groups, and a
    // request that inherits goes with the collection's token, read from the run's variables.
    EXPECT_EQ(calls,
        QStringList({u"export const options = {"_s, u"  iterations: 1,"_s,
            u"export default function () {"_s,
            u"      \"Authorization\": \"Bearer \" + __ENV.token,"_s,
            u"    tags: { name: \"login\" },"_s, u"  });"_s, u"  group(\"Items\", function () {"_s,
            u"      tags: { name: \"list\" },"_s, u"    });"_s,
            u"        \"Authorization\": \"Basic YW5uOnB3\","_s,
            u"      tags: { name: \"add\" },"_s, u"    });"_s, u"  });"_s,
            u"    tags: { name: \"health\" },"_s, u"  });"_s, u"  group(\"Items\", function () {"_s,
            u"        \"Authorization\": \"Bearer \" + __ENV.token,"_s,
            u"      tags: { name: \"delete \\\"it\\\"\" },"_s, u"    });"_s, u"  });"_s}))
        << script.toStdString();
    EXPECT_TRUE(script.startsWith(u"import http from \"k6/http\";\nimport { check, group } from "
                                  "\"k6\";\n"_s));
    EXPECT_TRUE(script.contains(
        u"    check(res, { \"add: status is 2xx\": (r) => r.status >= 200 && r.status < 300 });"_s));
    EXPECT_TRUE(script.contains(u"  vus: 1,\n"_s));
}
