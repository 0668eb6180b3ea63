#pragma once

// One loopback port that a test serves for the game while it runs: either a
// server that takes every connection and never says a word, or a relay to a
// real server on another port (the test MariaDB, a test HTTPS server). A port
// nobody serves is simply left alone: the game's connection is refused.

#include <QString>
#include <QThread>

namespace e2e {

class LoopbackPort final : public QThread {
public:
    enum class Mode { Silent, Relay };

    // Serves `port` on 127.0.0.1; a relay forwards to `target` there.
    LoopbackPort(quint16 port, Mode mode, quint16 target = 0);
    ~LoopbackPort() override;
    LoopbackPort(const LoopbackPort &) = delete;
    LoopbackPort &operator=(const LoopbackPort &) = delete;

    // Starts listening; false with the reason in *error when the port is taken.
    bool open(QString *error);
    // Connections taken so far.
    int connections() const { return m_connections.loadRelaxed(); }

protected:
    void run() override;

private:
    quint16 m_port;
    Mode m_mode;
    quint16 m_target;
    QAtomicInt m_connections;
    QAtomicInt m_listening;  // 1 listening, -1 failed
    QString m_error;
};

} // namespace e2e
