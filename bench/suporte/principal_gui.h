#pragma once
// The main of the widget benchmarks: offscreen unless the caller asked for a
// display, and the font the control tests use (DejaVu Sans 11 px), so the
// figures compare with what the snapshots show. `aoTerminar` runs after the
// benchmarks while the application still exists: what holds widgets goes there.

#include <QApplication>
#include <QFont>
#include <benchmark/benchmark.h>
#include <functional>

namespace mesalto::bench {

inline int ExecutarBenchmarksGui(int argc, char** argv, const std::function<void()>& aoTerminar = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    QApplication::setFont(f);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (aoTerminar)
        aoTerminar();
    return 0;
}

} // namespace mesalto::bench
