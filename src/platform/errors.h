#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the game. Errors that a routine "passes to its caller"
// travel as PurrowError (or a type derived from it) up to the nearest handler
// guard, which shows them in a message box.
class PurrowError : public std::runtime_error {
public:
    explicit PurrowError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// An argument outside what a routine accepts.
class InvalidArgumentError : public PurrowError {
public:
    using PurrowError::PurrowError;
};
