// The longest stall of the GUI event loop while the window sweeps: the same PelorixApp the
// program runs, with the real discovery, and a 1 ms timer whose largest gap between two
// ticks during a sweep is the longest time the loop could not react. Runs a few sweeps (the
// first by itself, the others through "Scan Again"). Inside a lab client only (bench/run).
//
//   event_loop_bench SWEEPS

#include "lab/lab_namespace.h"
#include "ui/pelorix_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: event_loop_bench SWEEPS\n";
        return 2;
    }
    if (!pelorix::lab::in_lab_client_namespace()) {
        std::cerr << "event_loop_bench: not inside the lab client namespace; nothing swept\n";
        return 1;
    }
    const int sweeps = std::clamp(std::stoi(argv[1]), 1, 10);
    QApplication application(argc, argv);
    pelorix::PelorixApp window;
    window.show();
    auto* status = window.findChild<QLabel*>("status_label");
    auto* rescan = window.findChild<QPushButton*>("rescan_btn");

    QElapsedTimer clock;
    clock.start();
    qint64 last_tick_ns = 0;
    qint64 longest_ns = 0;
    qint64 longest_at_ns = 0; // when the longest stall ended, from the start of its sweep
    int longest_in_sweep = 0;
    qint64 sweep_started_ns = 0;
    bool sweeping = false;
    int finished = 0;

    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (sweeping) {
            if (now - last_tick_ns > longest_ns) {
                longest_ns = now - last_tick_ns;
                longest_at_ns = now - sweep_started_ns;
                longest_in_sweep = finished + 1;
            }
            if (rescan->isVisible()) {
                sweeping = false;
                std::printf("sweep=%d sweep_ms=%.0f\n", ++finished,
                            static_cast<double>(now - sweep_started_ns) / 1e6);
                if (finished == sweeps) {
                    application.quit();
                } else {
                    rescan->click();
                }
            }
        } else if (status->text().startsWith("Scanning")) {
            sweeping = true;
            sweep_started_ns = now;
        }
        last_tick_ns = now;
    });
    tick.start();
    // Bounded: a sweep that never ends must not keep the benchmark alive.
    QTimer::singleShot(10'000 * sweeps, &application, &QApplication::quit);
    application.exec();
    std::printf("sweeps=%d longest_stall_ms=%.1f in_sweep=%d ended_at_ms=%.0f\n", finished,
                static_cast<double>(longest_ns) / 1e6, longest_in_sweep,
                static_cast<double>(longest_at_ns) / 1e6);
    return finished == sweeps ? 0 : 1;
}
