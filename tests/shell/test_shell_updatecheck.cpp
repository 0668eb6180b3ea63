/*
 * Tests the update check in three ways: version comparison and web-address checks on their own,
 * foundNewAppVersion against a TestPlatform whose faked HTTPS answer, message boxes and URL
 * opening record every call, and the real HTTPS client against local test servers. The helpers
 * write update documents as raw JSON and build the exact message texts expected back, and
 * compareMessages matches each one either exactly or as an error prefix plus some words.
 * initTestCase generates certificates and starts two servers that all HTTPS rows share, and each
 * row first resets their scripted answer and request log. The data rows fix the rules the check
 * keeps, such as the first matching entry deciding the result and a 1 MiB size limit.
 */
#include "shell/updatecheck.h"

#include "platform/lineend.h"
#include "platform/settings.h"
#include "platform/testing/doubles.h"
#include "platform/version.h"
#include "shell/support/https_certificates.h"
#include "shell/support/https_server.h"
#include "support/allocation_meter.h"

#include <QElapsedTimer>
#include <QTest>
#include <memory>

using updatecheck::UpdateCheckSettings;

namespace {

// Prefix that compareMessages requires on every message expected as "~words", so those rows prove
// the text came from the update-check error path; kTooLarge begins with it as well.
const QString kErrorStart = QStringLiteral("Erro ao verificar atualizações: ");
// Exact message expected when the server answers without a body, both from the fake and from the
// real server.
const QString kNoAnswer = QStringLiteral("Não foi possível verificar atualizações no momento.");
// Default update_url written by entry(); rows that announce a newer version expect exactly this
// address among the opened URLs.
const char *const kDownload = "https://example.com/purrow/download";

// Expected message when no entry matches; name is the program name as derived from the executable,
// so "Purrow.exe" gives "Purrow".
QString notFound(const QString &name)
{
    return QStringLiteral("O aplicativo '") + name + QStringLiteral("' não foi encontrado no servidor.");
}

// Builds the expected news message: a heading naming the app as the document spells it, then one
// "- feature" line per feature, each ended by the platform line end; an empty list leaves only the
// heading and its line end.
QString news(const QString &appName, const QStringList &features)
{
    // Uses the platform line end because the messages are compared exactly, so a different ending
    // would fail every news row.
    const QString end = platform::lineEnd();
    QString text = QStringLiteral("Uma nova versão do aplicativo '") + appName
        + QStringLiteral("' está disponível! Novidades:") + end;
    for (const QString &feature : features)
        text += QStringLiteral("- ") + feature + end;
    return text;
}

// An entry of the update document; features and version are JSON as written.
QByteArray entry(const QByteArray &appName, const QByteArray &version,
                 const QByteArray &url = kDownload, const QByteArray &features = R"(["Faster cats"])")
{
    // The JSON is stitched by hand so that rows can inject wrong types: app name and url are
    // quoted here, version and features are not, so entry("Purrow", "2") gives a numeric
    // latest_version and features may be an object or a string.
    return R"({"app_name":")" + appName + R"(","latest_version":)" + version + R"(,"new_features":)"
        + features + R"(,"update_url":")" + url + R"("})";
}

QByteArray updateDocument(const QList<QByteArray> &entries)
{
    // Joins the entries with commas inside brackets; an empty list gives "[]".
    return '[' + QByteArray(entries.join(',')) + ']';
}

// A valid document of exactly `size` bytes: the entries, then blanks up to
// the closing bracket.
QByteArray paddedDocument(const QList<QByteArray> &entries, qsizetype size)
{
    QByteArray document = updateDocument(entries);
    // Pads with spaces just before the closing bracket, which JSON treats as whitespace, so the
    // entries parse the same. For example, a 400-byte document padded to 1048576 gets 1048176
    // spaces. size must be at least the unpadded length.
    document.insert(document.size() - 1, QByteArray(size - document.size(), ' '));
    return document;
}

// Exact message for a document over the size limit: kErrorStart followed by the reason.
const QString kTooLarge = QStringLiteral("Erro ao verificar atualizações: the update document is too large");

// The expected messages: exact texts, or "~words" for an update-check error
// whose reason mentions the words.
void compareMessages(const QStringList &actual, const QStringList &expected)
{
    // Counts are compared first, and the failure text lists every message that was shown, joined
    // by " | ", so a missing or extra dialog is visible at once.
    QVERIFY2(actual.size() == expected.size(),
             qPrintable(QStringLiteral("messages shown: [%1]").arg(actual.join(QStringLiteral(" | ")))));
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // For a "~" row, the message must start with kErrorStart and contain the rest, ignoring
        // case: "~Connection refused" matches any update-check error whose reason holds
        // "connection refused".
        if (expected.at(i).startsWith(QLatin1Char('~'))) {
            QVERIFY2(actual.at(i).startsWith(kErrorStart)
                         && actual.at(i).contains(expected.at(i).mid(1), Qt::CaseInsensitive),
                     qPrintable(actual.at(i)));
        } else {
            QCOMPARE(actual.at(i), expected.at(i));
        }
    }
}

// Turns the opened URLs into strings, so QCOMPARE against a QStringList prints readable addresses
// on failure.
QStringList addresses(const QList<QUrl> &urls)
{
    QStringList result;
    for (const QUrl &url : urls)
        result.append(url.toString());
    return result;
}

} // namespace

// Holds the certificates and HTTPS servers that live for the whole run; the fake-driven tests
// build their own TestPlatform inside each test function instead.
class TestShellUpdatecheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void versionOrder_data();
    void versionOrder();
    void downloadAddresses_data();
    void downloadAddresses();
    void document_data();
    void document();
    void newsComesBeforeThePage();
    void pageThatCannotOpenIsAnError();
    void defaultsAskTheUpdateHost();
    void overHttps_data();
    void overHttps();
    void largeDocumentsOverHttps_data();
    void largeDocumentsOverHttps();

private:
    // Filled by generate() in initTestCase with an authority, a server certificate and a stranger
    // server certificate.
    httpstest::TestCertificates m_certificates;
    // Built from the generated authority and kept until cleanupTestCase, beside the servers the
    // HTTPS rows reach.
    std::unique_ptr<httpstest::TrustedAuthority> m_trust;
    // Serves with m_certificates.server; the rows that expect success talk to it.
    std::unique_ptr<httpstest::HttpsTestServer> m_trusted;
    // Serves with the stranger certificate; the row that uses it expects an SSL error and no
    // request received.
    std::unique_ptr<httpstest::HttpsTestServer> m_stranger;
};

void TestShellUpdatecheck::initTestCase()
{
    QString error;
    // Certificate generation can fail, and its error text is the failure message, so no later test
    // runs without certificates.
    QVERIFY2(m_certificates.generate(&error), qPrintable(error));
    m_trust = std::make_unique<httpstest::TrustedAuthority>(m_certificates.authority);
    m_trusted = std::make_unique<httpstest::HttpsTestServer>(m_certificates.server);
    m_stranger = std::make_unique<httpstest::HttpsTestServer>(m_certificates.strangerServer);
    // A zero port fails the run here, before any HTTPS row tries to connect.
    QVERIFY(m_trusted->port() != 0);
    QVERIFY(m_stranger->port() != 0);
}

void TestShellUpdatecheck::cleanupTestCase()
{
    // Releases in reverse order of creation: both servers go before the authority object.
    m_stranger.reset();
    m_trusted.reset();
    m_trust.reset();
}

void TestShellUpdatecheck::versionOrder_data()
{
    // Each row checks the sign of compareVersions(published, running): missing parts count as 0,
    // leading zeros and length beyond any integer type do not matter, letters ignore case, a text
    // part ranks above a number, and an empty version ranks below anything.
    QTest::addColumn<QString>("published");
    QTest::addColumn<QString>("running");
    QTest::addColumn<int>("order");

    QTest::newRow("next build") << "1.1.1.7" << "1.1.1.6" << 1;
    QTest::newRow("next bug release") << "1.1.2" << "1.1.1.6" << 1;
    QTest::newRow("one more part") << "1.1.1.6.1" << "1.1.1.6" << 1;
    QTest::newRow("next major") << "2" << "1.1.1.6" << 1;
    QTest::newRow("same") << "1.1.1.6" << "1.1.1.6" << 0;
    QTest::newRow("two-digit part") << "1.1.1.10" << "1.1.1.6" << 1;
    QTest::newRow("earlier build") << "1.1.1.5" << "1.1.1.6" << -1;
    QTest::newRow("earlier minor") << "1.0" << "1.1.1.6" << -1;
    QTest::newRow("missing parts are 0") << "1.1" << "1.1.0.0" << 0;
    QTest::newRow("zero part added") << "1.1.1.6.0" << "1.1.1.6" << 0;
    QTest::newRow("leading zeros") << "1.01.1.06" << "1.1.1.6" << 0;
    QTest::newRow("longer than any integer") << "1.100000000000000000000" << "1.99999999999999999999" << 1;
    QTest::newRow("letters ignore case") << "1.1.1.6B" << "1.1.1.6a" << 1;
    QTest::newRow("same letters") << "1.1.1.RC" << "1.1.1.rc" << 0;
    QTest::newRow("text part against number") << "1.1.1.beta" << "1.1.1.6" << 1;
    QTest::newRow("empty against anything") << "" << "0" << -1;
}

void TestShellUpdatecheck::versionOrder()
{
    QFETCH(QString, published);
    QFETCH(QString, running);
    QFETCH(int, order);
    QCOMPARE(updatecheck::compareVersions(published, running), order);
    // Checking both argument orders also proves the result is antisymmetric: "same" gives 0 either
    // way, and "next build" gives 1 and then -1.
    QCOMPARE(updatecheck::compareVersions(running, published), -order);
}

void TestShellUpdatecheck::downloadAddresses_data()
{
    // Only http and https addresses, with any case in the scheme and a non-empty host, are
    // accepted; every other row is refused.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");

    QTest::newRow("https") << "https://example.com/purrow/download" << true;
    QTest::newRow("http") << "http://example.com/purrow" << true;
    QTest::newRow("capital scheme") << "HTTPS://example.com/" << true;
    QTest::newRow("ftp") << "ftp://example.com/purrow.zip" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("no scheme") << "example.com/download" << false;
    QTest::newRow("no host") << "https:///download" << false;
    QTest::newRow("empty") << "" << false;
}

void TestShellUpdatecheck::downloadAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    QCOMPARE(updatecheck::isWebAddress(address), opens);
}

void TestShellUpdatecheck::document_data()
{
    // answered sets whether the fake request succeeds; found is the return value; messages and
    // opened are the dialogs and URLs expected, in order.
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("running");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("opened");

    const QString purrow = QStringLiteral("Purrow.exe");
    const QString current = QStringLiteral("1.1.1.6");
    const QStringList none;
    const QStringList download{QString::fromLatin1(kDownload)};
    const QStringList fasterCats{QStringLiteral("Faster cats")};
    const QByteArray newer = entry("Purrow", "\"1.1.1.7\"");
    const QByteArray same = entry("Purrow", "\"1.1.1.6\"");
    // An entry without update_url, placed before or after ours to show that a missing key fails
    // only in an entry read before ours.
    const QByteArray otherWithoutUrl = R"({"app_name":"Mousetrap","latest_version":"3","new_features":[]})";

    // What the server said.
    QTest::newRow("request failed") << false << QByteArray() << purrow << current << false
                                    << QStringList{QStringLiteral("~Connection refused")} << none;
    // An answer with no body gives kNoAnswer, not a JSON error.
    QTest::newRow("empty body") << true << QByteArray() << purrow << current << false
                                << QStringList{kNoAnswer} << none;
    QTest::newRow("not JSON") << true << QByteArray("<html><body>Not found</body></html>") << purrow
                              << current << false << QStringList{QStringLiteral("~not valid JSON")} << none;
    // A single object rather than a list is refused, even though it holds our entry with a newer
    // version.
    QTest::newRow("one entry, not a list") << true << newer << purrow << current << false
                                           << QStringList{QStringLiteral("~not a list of entries")} << none;
    QTest::newRow("entry not an object") << true << QByteArray(R"(["Purrow"])") << purrow << current
                                         << false << QStringList{QStringLiteral("~not an object")} << none;

    // Finding our entry.
    QTest::newRow("empty list") << true << QByteArray("[]") << purrow << current << false
                                << QStringList{notFound(QStringLiteral("Purrow"))} << none;
    QTest::newRow("other programs only") << true << updateDocument({entry("Mousetrap", "\"9\"")}) << purrow
                                         << current << false << QStringList{notFound(QStringLiteral("Purrow"))}
                                         << none;
    // The program name is the executable name minus its extension, so a renamed copy looks for
    // "Purrow copy" and finds nothing.
    QTest::newRow("renamed copy") << true << updateDocument({newer}) << QStringLiteral("Purrow copy.exe") << current
                                  << false << QStringList{notFound(QStringLiteral("Purrow copy"))} << none;
    QTest::newRow("executable without extension") << true << updateDocument({newer}) << QStringLiteral("Purrow")
                                                   << current << true
                                                   << QStringList{news(QStringLiteral("Purrow"), fasterCats)}
                                                   << download;
    // Only the last extension is dropped: "my.game.exe" looks for "my.game".
    QTest::newRow("dots in the name") << true << updateDocument({entry("my.game", "\"2.0\"")})
                                      << QStringLiteral("my.game.exe") << current << true
                                      << QStringList{news(QStringLiteral("my.game"), fasterCats)} << download;
    // Names match ignoring case, and the news repeats the name as the document spells it.
    QTest::newRow("name ignores case") << true << updateDocument({entry("PURROW", "\"1.1.1.7\"")}) << purrow
                                       << current << true
                                       << QStringList{news(QStringLiteral("PURROW"), fasterCats)} << download;
    // Entries are read in order until ours is found: the broken entry first fails the check, while
    // after ours it is never read.
    QTest::newRow("earlier entry missing a key") << true << updateDocument({otherWithoutUrl, newer}) << purrow
                                                 << current << false
                                                 << QStringList{QStringLiteral("~update_url")} << none;
    QTest::newRow("later entry missing a key") << true << updateDocument({newer, otherWithoutUrl}) << purrow
                                               << current << true
                                               << QStringList{news(QStringLiteral("Purrow"), fasterCats)}
                                               << download;
    // Our own entry without new_features is an error even at the same version, unlike a
    // new_features of the wrong type.
    QTest::newRow("our entry missing a key")
        << true << QByteArray(R"([{"app_name":"Purrow","latest_version":"1.1.1.6","update_url":"https://a.example"}])")
        << purrow << current << false << QStringList{QStringLiteral("~new_features")} << none;
    // The first matching entry decides: a later "9" is ignored, and with a newer first entry its
    // address is opened, not the later one's.
    QTest::newRow("first entry decides, same")
        << true << updateDocument({same, entry("Purrow", "\"9\"")}) << purrow << current << false << none << none;
    QTest::newRow("first entry decides, newer")
        << true << updateDocument({newer, entry("Purrow", "\"9\"", "https://example.com/other")}) << purrow << current
        << true << QStringList{news(QStringLiteral("Purrow"), fasterCats)} << download;

    // Versions.
    QTest::newRow("same version") << true << updateDocument({same}) << purrow << current << false << none << none;
    QTest::newRow("older version") << true << updateDocument({entry("Purrow", "\"1.1.1.5\"")}) << purrow << current
                                   << false << none << none;
    QTest::newRow("1.1.1.10 against 1.1.1.6") << true << updateDocument({entry("Purrow", "\"1.1.1.10\"")}) << purrow
                                              << current << true
                                              << QStringList{news(QStringLiteral("Purrow"), fasterCats)}
                                              << download;
    QTest::newRow("1.1.1.6 against 1.1.1.10") << true << updateDocument({same}) << purrow
                                              << QStringLiteral("1.1.1.10") << false << none << none;
    // latest_version may be a JSON number; 2 is newer than 1.1.1.6.
    QTest::newRow("version as a number") << true << updateDocument({entry("Purrow", "2")}) << purrow << current
                                         << true << QStringList{news(QStringLiteral("Purrow"), fasterCats)}
                                         << download;

    // The news.
    QTest::newRow("feature lines")
        << true << updateDocument({entry("Purrow", "\"1.2\"", kDownload, R"(["Faster cats","Twelve new levels",3])")})
        << purrow << current << true
        << QStringList{news(QStringLiteral("Purrow"), {QStringLiteral("Faster cats"),
                                                      QStringLiteral("Twelve new levels"), QStringLiteral("3")})}
        << download;
    QTest::newRow("no feature lines") << true << updateDocument({entry("Purrow", "\"1.2\"", kDownload, "[]")}) << purrow
                                      << current << true << QStringList{news(QStringLiteral("Purrow"), {})}
                                      << download;
    // An empty object counts as no features, while a string is an error.
    QTest::newRow("empty object for features")
        << true << updateDocument({entry("Purrow", "\"1.2\"", kDownload, "{}")}) << purrow << current << true
        << QStringList{news(QStringLiteral("Purrow"), {})} << download;
    QTest::newRow("features not a list")
        << true << updateDocument({entry("Purrow", "\"1.2\"", kDownload, R"("Faster cats")")}) << purrow << current
        << false << QStringList{QStringLiteral("~new_features")} << none;
    // With the same version, features of the wrong type give no message, so the feature list is
    // only checked once the version is found newer.
    QTest::newRow("features not a list, same version")
        << true << updateDocument({entry("Purrow", "\"1.1.1.6\"", kDownload, R"("Faster cats")")}) << purrow << current
        << false << none << none;

    // The size of the document: 1 MiB is read, one byte more is refused.
    QTest::newRow("1 MiB document") << true << paddedDocument({newer}, 1048576) << purrow << current << true
                                    << QStringList{news(QStringLiteral("Purrow"), fasterCats)} << download;
    QTest::newRow("1 MiB and one byte") << true << paddedDocument({newer}, 1048577) << purrow << current << false
                                        << QStringList{kTooLarge} << none;

    // The download address.
    QTest::newRow("http page") << true << updateDocument({entry("Purrow", "\"1.2\"", "http://example.com/purrow")})
                               << purrow << current << true
                               << QStringList{news(QStringLiteral("Purrow"), fasterCats)}
                               << QStringList{QStringLiteral("http://example.com/purrow")};
    // Each refused address gets its own row, named after it, expecting a "not a web address" error
    // and no page opened.
    for (const char *address : {"ftp://example.com/purrow.zip", "file:///etc/passwd", "javascript:alert(1)",
                                "example.com/purrow", ""}) {
        QTest::addRow("download address \"%s\"", address)
            << true << updateDocument({entry("Purrow", "\"1.2\"", address)}) << purrow << current << false
            << QStringList{QStringLiteral("~not a web address")} << none;
    }
}

void TestShellUpdatecheck::document()
{
    QFETCH(bool, answered);
    QFETCH(QByteArray, body);
    QFETCH(QString, executable);
    QFETCH(QString, running);
    QFETCH(bool, found);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, opened);

    // The fakes record what foundNewAppVersion asks of the platform while this object lives, which
    // is why the checks below read them after the call.
    platform::testing::TestPlatform fakes;
    fakes.https.response.ok = answered;
    // Status 0 together with an error text stands for a request that got no answer at all.
    fakes.https.response.status = answered ? 200 : 0;
    fakes.https.response.body = body;
    fakes.https.response.error = answered ? QString() : QStringLiteral("Connection refused");

    UpdateCheckSettings settings;
    settings.executableFileName = executable;
    settings.runningVersion = running;
    QCOMPARE(updatecheck::foundNewAppVersion(settings), found);
    // Each check makes exactly one request, whatever the row's outcome.
    QCOMPARE(fakes.https.requests.size(), 1);
    compareMessages(fakes.messages.texts, messages);
    QCOMPARE(addresses(fakes.urls.opened), opened);
}

void TestShellUpdatecheck::newsComesBeforeThePage()
{
    platform::testing::TestPlatform fakes;
    fakes.https.response.ok = true;
    fakes.https.response.body = updateDocument({entry("Purrow", "\"1.2\"")});
    qsizetype pagesOpenWhileShown = -1;
    // The hook runs while the news message is shown and records how many pages are open at that
    // moment; -1 above stays only if no message is shown.
    fakes.messages.onShow = [&](const QString &) { pagesOpenWhileShown = fakes.urls.opened.size(); };

    UpdateCheckSettings settings;
    settings.executableFileName = QStringLiteral("Purrow.exe");
    QVERIFY(updatecheck::foundNewAppVersion(settings));
    // Zero proves the news was shown before the page opened, and the next check proves the page
    // did open afterwards.
    QCOMPARE(pagesOpenWhileShown, 0);
    QCOMPARE(fakes.urls.opened.size(), 1);
}

void TestShellUpdatecheck::pageThatCannotOpenIsAnError()
{
    platform::testing::TestPlatform fakes;
    fakes.https.response.ok = true;
    fakes.https.response.body = updateDocument({entry("Purrow", "\"1.2\"")});
    // Makes URL opening fail; the check then returns false and adds a second error after the news
    // already shown.
    fakes.urls.result = false;

    UpdateCheckSettings settings;
    settings.executableFileName = QStringLiteral("Purrow.exe");
    QVERIFY(!updatecheck::foundNewAppVersion(settings));
    compareMessages(fakes.messages.texts, {news(QStringLiteral("Purrow"), {QStringLiteral("Faster cats")}),
                                           QStringLiteral("~could not be opened")});
}

void TestShellUpdatecheck::defaultsAskTheUpdateHost()
{
    platform::testing::TestPlatform fakes;
    fakes.https.response.ok = true;
    fakes.https.response.body = "[]";

    // The overload without arguments uses default settings, which the checks below pin: https, the
    // update host and port, the document path and a 10000 ms time-out.
    QVERIFY(!updatecheck::foundNewAppVersion());
    QCOMPARE(fakes.https.requests.size(), 1);
    const QUrl asked = fakes.https.requests.first();
    QCOMPARE(asked.scheme(), QStringLiteral("https"));
    QCOMPARE(asked.host(), QString::fromLatin1(settings::kUpdateHost));
    // port(443) returns 443 when the URL has no explicit port, so a default kUpdatePort of 443
    // also matches a URL that leaves the port out.
    QCOMPARE(asked.port(443), settings::kUpdatePort);
    QCOMPARE(asked.path(), QStringLiteral("/latestVersion.json"));
    QCOMPARE(fakes.https.lastTimeout, 10000);
    QCOMPARE(UpdateCheckSettings().runningVersion, QString::fromLatin1(version::kShortVersion));
    // The running program looks for its own name.
    compareMessages(fakes.messages.texts,
                    {notFound(updatecheck::programName(platform::executableFileName()))});
}

void TestShellUpdatecheck::overHttps_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // silenceMs and trickleMs go to the scripted answer, and rows pair them with timeoutMs, e.g.
    // 30000 ms of silence against a 1000 ms time-out.
    QTest::addColumn<int>("silenceMs");
    QTest::addColumn<int>("trickleMs");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    const QString trusted = QStringLiteral("trusted");
    const QStringList announced{news(QStringLiteral("Purrow"), {QStringLiteral("Faster cats")})};
    const QByteArray newer = updateDocument({entry("Purrow", "\"1.1.1.7\"")});

    QTest::newRow("newer version") << trusted << 200 << newer << 0 << 0 << 10000 << true << announced;
    QTest::newRow("same version") << trusted << 200 << updateDocument({entry("Purrow", "\"1.1.1.6\"")}) << 0 << 0
                                  << 10000 << false << none;
    QTest::newRow("older version") << trusted << 200 << updateDocument({entry("Purrow", "\"1.0\"")}) << 0 << 0
                                   << 10000 << false << none;
    QTest::newRow("1.1.1.10 against 1.1.1.6") << trusted << 200 << updateDocument({entry("Purrow", "\"1.1.1.10\"")})
                                              << 0 << 0 << 10000 << true << announced;
    QTest::newRow("empty body") << trusted << 200 << QByteArray() << 0 << 0 << 10000 << false
                                << QStringList{kNoAnswer};
    QTest::newRow("no entry") << trusted << 200 << QByteArray("[]") << 0 << 0 << 10000 << false
                              << QStringList{notFound(QStringLiteral("Purrow"))};
    QTest::newRow("bad JSON") << trusted << 200 << QByteArray(R"([{"app_name":"Purrow",)") << 0 << 0 << 10000
                              << false << QStringList{QStringLiteral("~not valid JSON")};
    QTest::newRow("earlier entry missing a key")
        << trusted << 200
        << updateDocument({R"({"app_name":"Mousetrap","latest_version":"3","new_features":[]})",
                     entry("Purrow", "\"1.1.1.7\"")})
        << 0 << 0 << 10000 << false << QStringList{QStringLiteral("~update_url")};
    // The HTTP status is not what decides: a 404 page fails as JSON, and a 503 that carries a
    // valid document still announces the update.
    QTest::newRow("HTTP error page") << trusted << 404
                                     << QByteArray("<html><head><title>404 Not Found</title></head></html>") << 0
                                     << 0 << 10000 << false << QStringList{QStringLiteral("~not valid JSON")};
    QTest::newRow("error status, document anyway") << trusted << 503 << newer << 0 << 0 << 10000 << true
                                                   << announced;
    // "stranger" serves a certificate the client refuses; "closed" uses closedPort, where nothing
    // listens.
    QTest::newRow("untrusted certificate") << QStringLiteral("stranger") << 200 << newer << 0 << 0 << 10000
                                           << false << QStringList{QStringLiteral("~SSL")};
    QTest::newRow("nobody listening") << QStringLiteral("closed") << 200 << newer << 0 << 0 << 10000 << false
                                      << QStringList{QStringLiteral("~refused")};
    QTest::newRow("silent server") << trusted << 200 << newer << 30000 << 0 << 1000 << false
                                   << QStringList{QStringLiteral("~timed out")};
    // Never silent for long, but slower as a whole than the time-out.
    QTest::newRow("answer slower than the time-out") << trusted << 200 << newer << 0 << 50 << 1000 << false
                                                     << QStringList{QStringLiteral("~timed out")};
}

void TestShellUpdatecheck::overHttps()
{
    QFETCH(QString, server);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, silenceMs);
    QFETCH(int, trickleMs);
    QFETCH(int, timeoutMs);
    QFETCH(bool, found);
    QFETCH(QStringList, messages);

    httpstest::ScriptedAnswer answer;
    answer.status = status;
    answer.body = body;
    answer.silenceMs = silenceMs;
    answer.trickleMs = trickleMs;
    // Both servers get the answer and an empty request log, so the counts checked below start at
    // zero in every row.
    for (httpstest::HttpsTestServer *each : {m_trusted.get(), m_stranger.get()}) {
        each->setAnswer(answer);
        each->clearRequests();
    }
    // For "closed" the target is m_trusted, which is never contacted, so the else branch finds its
    // log empty.
    httpstest::HttpsTestServer *target = server == QLatin1String("stranger") ? m_stranger.get() : m_trusted.get();

    platform::testing::TestPlatform fakes;
    // This comes after TestPlatform is built, so HTTPS goes over the network while messages and
    // opened URLs stay recorded by the fakes.
    platform::setHttpsClient(nullptr);  // the real client
    UpdateCheckSettings settings;
    // Both test servers are reached over loopback; only the port differs between rows.
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = server == QLatin1String("closed") ? httpstest::closedPort() : target->port();
    settings.executableFileName = QStringLiteral("Purrow.exe");
    settings.runningVersion = QStringLiteral("1.1.1.6");
    settings.timeoutMs = timeoutMs;

    QElapsedTimer elapsed;
    elapsed.start();
    QCOMPARE(updatecheck::foundNewAppVersion(settings), found);
    // The call must return within the time-out plus 3000 ms of slack, so a request that ignores
    // the time-out fails this row instead of hanging the run.
    QVERIFY2(elapsed.elapsed() < timeoutMs + 3000, qPrintable(QString::number(elapsed.elapsed())));
    compareMessages(fakes.messages.texts, messages);
    // Rows that find an update expect the default address from entry() to be opened.
    QCOMPARE(addresses(fakes.urls.opened),
             found ? QStringList{QString::fromLatin1(kDownload)} : QStringList());

    const QList<httpstest::ReceivedRequest> requests = target->requests();
    if (server == QLatin1String("trusted")) {
        // One plain GET of the document, nothing sent with it.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("GET"));
        QCOMPARE(requests.first().target, QByteArray("/latestVersion.json"));
        QCOMPARE(requests.first().body, QByteArray());
    } else {
        // A refused certificate ends the request before anything is sent.
        QCOMPARE(requests.size(), 0);
    }
}

// The real client stops receiving at the limit, whether the server announces
// the size or not: the document never sits whole in memory.
void TestShellUpdatecheck::largeDocumentsOverHttps_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<bool>("found");

    // The rows straddle the limit, with and without an announced length, up to 64 MiB, to check
    // memory use below as well as the result.
    const qsizetype mebibyte = 1048576;
    QTest::newRow("1 MiB, announced") << mebibyte << true << true;
    QTest::newRow("1 MiB, not announced") << mebibyte << false << true;
    QTest::newRow("1 MiB and one byte, announced") << qsizetype(1048577) << true << false;
    QTest::newRow("1 MiB and one byte, not announced") << qsizetype(1048577) << false << false;
    QTest::newRow("2 MiB, announced") << 2 * mebibyte << true << false;
    QTest::newRow("2 MiB, not announced") << 2 * mebibyte << false << false;
    QTest::newRow("64 MiB, not announced") << 64 * mebibyte << false << false;
}

void TestShellUpdatecheck::largeDocumentsOverHttps()
{
    QFETCH(qsizetype, size);
    QFETCH(bool, announced);
    QFETCH(bool, found);

    httpstest::ScriptedAnswer answer;
    answer.body = paddedDocument({entry("Purrow", "\"1.2\"")}, size);
    answer.announceLength = announced;
    m_trusted->setAnswer(answer);
    answer.body.clear();  // the server holds its own copy

    platform::testing::TestPlatform fakes;
    platform::setHttpsClient(nullptr);  // the real client
    UpdateCheckSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = m_trusted->port();
    settings.executableFileName = QStringLiteral("Purrow.exe");
    settings.runningVersion = QStringLiteral("1.1.1.6");

    // result starts as the opposite of the expected value, so the comparison fails if measure
    // never ran the call.
    bool result = !found;
    // measure runs the check and reports what this thread allocated meanwhile; its peak is bounded
    // below.
    const allocationmeter::Usage usage =
        allocationmeter::measure([&] { result = updatecheck::foundNewAppVersion(settings); });
    QCOMPARE(result, found);
    // A found row expects only the news; any larger document expects the single too-large error
    // and no news.
    if (found)
        QCOMPARE(fakes.messages.texts, QStringList{news(QStringLiteral("Purrow"), {QStringLiteral("Faster cats")})});
    else
        QCOMPARE(fakes.messages.texts, QStringList{kTooLarge});
    // What this thread held at once: the document as it grows and what the
    // network layer took in ahead of the reader, never the whole answer (the
    // 64 MiB one would otherwise take all of it, and more).
    if (allocationmeter::available)
        QVERIFY2(usage.peak < 4 * updatecheck::kDocumentSizeLimit, qPrintable(QString::number(usage.peak)));
}

// Runs the tests without a GUI application object; none of the tests shows a real window, since
// messages go to the fakes.
QTEST_GUILESS_MAIN(TestShellUpdatecheck)
#include "test_shell_updatecheck.moc"
