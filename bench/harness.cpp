/*
 * Keeps the registered figures in one list and times them. For each figure, setup builds the
 * operation once, a warm-up batch runs it, then timed batches each give a time per operation, and
 * the median of those is printed in ns, us or ms depending on its size. The macro registers
 * figures during static initialization, so the list is full before main calls runAll.
 */
#include "bench/harness.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace bench {

namespace {
std::vector<Figure> &figures()
{
    // A function-local static does not depend on the order in which other files' static
    // registrations run.
    static std::vector<Figure> all;
    return all;
}
} // namespace

bool registerFigure(Figure figure)
{
    figures().push_back(std::move(figure));
    return true;
}

int runAll(const QString &filter)
{
    QTextStream out(stdout);
    for (const Figure &figure : figures()) {
        if (!filter.isEmpty() && !figure.name.contains(filter))
            continue;
        const std::function<void()> operation = figure.setup();
        for (int i = 0; i < figure.perBatch; ++i)  // warm-up
            operation();
        std::vector<double> perOperationNs;
        for (int batch = 0; batch < figure.batches; ++batch) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < figure.perBatch; ++i)
                operation();
            perOperationNs.push_back(double(timer.nsecsElapsed()) / figure.perBatch);
        }
        std::sort(perOperationNs.begin(), perOperationNs.end());
        // With the default 31 batches, index 15 of the sorted times is the median.
        const double median = perOperationNs[perOperationNs.size() / 2];
        if (median >= 1e6)
            out << figure.name << ": " << QString::number(median / 1e6, 'f', 2) << " ms\n";
        else if (median >= 1e3)
            out << figure.name << ": " << QString::number(median / 1e3, 'f', 1) << " us\n";
        else
            out << figure.name << ": " << QString::number(median, 'f', 0) << " ns\n";
        out.flush();
    }
    return 0;
}

} // namespace bench
