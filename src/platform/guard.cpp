/*
 * Runs an action and turns any exception it throws into a message box, returning whether it
 * finished without one.
 */
#include "platform/guard.h"

#include "platform/errors.h"
#include "platform/services.h"

#include <QString>
#include <exception>

namespace platform {

bool guarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const PurrowError &error) {
        messages().show(error.message());
    } catch (const std::exception &error) {
        messages().show(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        messages().show(QStringLiteral("Unexpected error."));
    }
    return false;
}

} // namespace platform
