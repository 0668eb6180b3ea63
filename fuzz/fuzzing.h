#pragma once

// What every fuzz target shares: one application object on the offscreen
// platform, the platform's test doubles over temporary folders (no message
// box ever waits), and the way a target reports a rule that an input broke.

#include "platform/testing/doubles.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzzing {

// The platform, made on first use and kept for the whole run, ready for the
// next input. What its doubles recorded for the inputs before is forgotten: a
// run of millions of inputs would otherwise keep one message, page or request
// per input until it ran out of memory.
platform::testing::TestPlatform &startInput();

// Ends the run when a rule that must hold on any input does not: the input at
// hand is the one to keep.
void require(bool holds, const char *rule);

// The input as bytes, and as text the way the game reads a file (UTF-8).
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Writes a whole file, making its folder.
void writeFile(const QString &path, const QByteArray &content);

} // namespace fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace fuzzing {

// A sound level database of a few small levels in the resources folder, made
// on first use: what the game ships.
void shipLevelDatabase();

} // namespace fuzzing
