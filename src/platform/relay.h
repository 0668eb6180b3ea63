#pragma once

// A relay on loopback that carries one TCP connection to a server and cuts it
// at a deadline. A client library that only knows time-outs per read (a
// server that sends one byte a second never trips them) is pointed at the
// relay instead of the server: when the deadline passes, both ends are closed,
// and whatever the client waits for fails at once. Name lookup and connecting
// to the server count against the same deadline.
//
// The relay runs in a thread of its own, so that the client may block its
// thread on the connection.

#include <QDeadlineTimer>
#include <QString>
#include <atomic>
#include <memory>

namespace platform {

class DeadlineRelay {
public:
    // Starts listening at once; the deadline runs from the deadline timer given.
    DeadlineRelay(const QString &host, quint16 port, QDeadlineTimer deadline);
    // Cuts the connection, if still open, and ends the thread.
    ~DeadlineRelay();
    DeadlineRelay(const DeadlineRelay &) = delete;
    DeadlineRelay &operator=(const DeadlineRelay &) = delete;

    // The loopback port to connect to; 0 when the relay could not listen.
    quint16 port() const { return m_port; }
    // True once the deadline has cut the connection.
    bool cut() const { return m_cut->load(); }

private:
    class Thread;
    std::shared_ptr<std::atomic<bool>> m_cut;
    quint16 m_port = 0;
    std::unique_ptr<Thread> m_thread;
};

} // namespace platform
