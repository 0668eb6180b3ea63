// The loopback relay that holds a connection to a deadline: it carries bytes
// both ways, passes on an end from either side, and cuts both ends when the
// deadline passes, whatever the server does, or when the server sends more
// than it is allowed.

#include "platform/relay.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

class TestPlatformRelay : public QObject {
    Q_OBJECT
private slots:
    void carriesBothWaysUntilTheServerEnds();
    void cutsBothEndsAtTheDeadline();
    void unreachableServerEndsTheClient();
    void cutsTheServerThatSendsMoreThanAllowed();
};

namespace {

// A client connected to the relay.
std::unique_ptr<QTcpSocket> connectTo(const platform::DeadlineRelay &relay)
{
    auto client = std::make_unique<QTcpSocket>();
    client->connectToHost(QHostAddress::LocalHost, relay.port());
    return client;
}

} // namespace

void TestPlatformRelay::carriesBothWaysUntilTheServerEnds()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const platform::DeadlineRelay relay(QStringLiteral("127.0.0.1"), server.serverPort(), QDeadlineTimer(30000));
    QVERIFY(relay.port() != 0);
    const auto client = connectTo(relay);
    QTRY_VERIFY(server.hasPendingConnections());
    QTcpSocket *far = server.nextPendingConnection();

    QByteArray atClient;
    connect(client.get(), &QTcpSocket::readyRead, this, [&] { atClient += client->readAll(); });
    // The server speaks first, as a database server does.
    far->write("greeting");
    QTRY_COMPARE(atClient, QByteArray("greeting"));
    client->write("login");
    QByteArray atServer;
    QTRY_COMPARE((atServer += far->readAll()), QByteArray("login"));

    // The server's last words still arrive before the end.
    far->write("bye");
    far->disconnectFromHost();
    QTRY_COMPARE(client->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(atClient, QByteArray("greetingbye"));
    QVERIFY(!relay.cut());
}

void TestPlatformRelay::cutsBothEndsAtTheDeadline()
{
    QTcpServer server;  // takes the connection and never says a word
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QElapsedTimer elapsed;
    elapsed.start();
    const platform::DeadlineRelay relay(QStringLiteral("127.0.0.1"), server.serverPort(), QDeadlineTimer(500));
    const auto client = connectTo(relay);
    QTRY_VERIFY(server.hasPendingConnections());
    QTcpSocket *far = server.nextPendingConnection();

    QTRY_COMPARE_WITH_TIMEOUT(client->state(), QAbstractSocket::UnconnectedState, 5000);
    QVERIFY2(elapsed.elapsed() >= 450, qPrintable(QString::number(elapsed.elapsed())));
    QVERIFY(relay.cut());
    QTRY_COMPARE(far->state(), QAbstractSocket::UnconnectedState);
}

void TestPlatformRelay::unreachableServerEndsTheClient()
{
    quint16 closed = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closed = probe.serverPort();
    }
    const platform::DeadlineRelay relay(QStringLiteral("127.0.0.1"), closed, QDeadlineTimer(30000));
    const auto client = connectTo(relay);
    QTRY_COMPARE_WITH_TIMEOUT(client->state(), QAbstractSocket::UnconnectedState, 5000);
    QVERIFY(!relay.cut());
}

// Each answer within what the client allowed before it passes whole; the byte
// beyond cuts both ends, and the client never sees it.
void TestPlatformRelay::cutsTheServerThatSendsMoreThanAllowed()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    platform::DeadlineRelay relay(QStringLiteral("127.0.0.1"), server.serverPort(), QDeadlineTimer(30000), 8);
    const auto client = connectTo(relay);
    QTRY_VERIFY(server.hasPendingConnections());
    QTcpSocket *far = server.nextPendingConnection();
    QByteArray atClient;
    connect(client.get(), &QTcpSocket::readyRead, this, [&] { atClient += client->readAll(); });

    far->write("greeting"); // 8 bytes: all that was allowed
    QTRY_COMPARE(atClient, QByteArray("greeting"));
    relay.allow(5); // not added to what was left
    far->write("rows.");
    QTRY_COMPARE(atClient, QByteArray("greetingrows."));
    QVERIFY(!relay.overspent());

    relay.allow(4);
    far->write("more!");
    QTRY_COMPARE_WITH_TIMEOUT(client->state(), QAbstractSocket::UnconnectedState, 5000);
    QTRY_COMPARE(far->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(relay.overspent());
    QVERIFY(!relay.cut());
    QVERIFY2(!atClient.contains("!"), atClient.constData());
    QCOMPARE(relay.received(), qint64(18));
}

QTEST_GUILESS_MAIN(TestPlatformRelay)
#include "test_platform_relay.moc"
