/*
 * Runs the registered benchmarks offscreen, keeping those whose names contain the first argument.
 */
#include "bench/harness.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runAll(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
}
