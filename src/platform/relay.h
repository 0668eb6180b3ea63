#pragma once

// A relay on loopback that carries one TCP connection to a server and cuts it
// at a deadline. A client library that only knows time-outs per read (a
// server that sends one byte a second never trips them) is pointed at the
// relay instead of the server: when the deadline passes, both ends are closed,
// and whatever the client waits for fails at once. Name lookup and connecting
// to the server count against the same deadline.
//
// It also holds what the server may send to an allowance of bytes: a server
// that sends more than the client is ready to take in is cut off the same
// way, before the client library has gathered it all in memory.
//
// The relay runs in a thread of its own, so that the client may block its
// thread on the connection.

#include <QDeadlineTimer>
#include <QString>
#include <atomic>
#include <limits>
#include <memory>

namespace platform {

class DeadlineRelay {
public:
    static constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();

    // Starts listening at once; the deadline runs from the deadline timer given.
    // The server may send `allowance` bytes before allow() gives it more.
    DeadlineRelay(const QString &host, quint16 port, QDeadlineTimer deadline, qint64 allowance = kUnlimited);
    // Cuts the connection, if still open, and ends the thread.
    ~DeadlineRelay();
    DeadlineRelay(const DeadlineRelay &) = delete;
    DeadlineRelay &operator=(const DeadlineRelay &) = delete;

    // The loopback port to connect to; 0 when the relay could not listen.
    quint16 port() const { return m_port; }
    // True once the deadline has cut the connection.
    bool cut() const { return m_state->cut.load(); }

    // From now on the server may send `bytes` more (not added to what was
    // left); one byte beyond cuts the connection. Call it between two
    // answers, when the client has taken in everything the server sent.
    void allow(qint64 bytes) { m_state->allowance.store(bytes); }
    // True once the server sent more than it was allowed and was cut off.
    bool overspent() const { return m_state->overspent.load(); }
    // Everything the server has sent so far.
    qint64 received() const { return m_state->received.load(); }

private:
    // Shared with the relay's thread.
    struct State {
        std::atomic<bool> cut{false};
        std::atomic<bool> overspent{false};
        std::atomic<qint64> allowance{kUnlimited};
        std::atomic<qint64> received{0};
    };
    class Thread;
    std::shared_ptr<State> m_state;
    quint16 m_port = 0;
    std::unique_ptr<Thread> m_thread;
};

} // namespace platform
