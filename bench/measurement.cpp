#include "measurement.h"

#include <QFile>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tovik::bench {

namespace {

QByteArray number(double value)
{
    return QByteArray::number(value, 'f', 3);
}

// A "Vm…:" line of this program's status, in MiB.
double statusMib(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;  // kB
    }
    return 0;
}

}  // namespace

double peakRssMib()
{
    // VmHWM belongs to this program's own memory map. getrusage's ru_maxrss is not used: Linux
    // carries it over exec, so it would report the parent that started us if that was larger.
    return statusMib("VmHWM:");
}

double residentMib()
{
    return statusMib("VmRSS:");
}

HeapFigures heapFigures()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    constexpr double kMib = 1 << 20;
    return {double(info.uordblks + info.hblkhd) / kMib, double(info.fordblks) / kMib};
#else
    return {};
#endif
}

void resetPeakRss()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1)
        throw BenchError("cannot reset the peak resident set");
}

QByteArray jsonLine(const QString &scenario, const Measurement &measurement, double peakMib)
{
    // The scenario names are plain ASCII words, so they need no escaping.
    QByteArray line = "{\"scenario\":\"" + scenario.toLatin1() + "\",\"items\":" + QByteArray::number(measurement.items)
        + ",\"ms\":" + number(measurement.ms) + ",\"peak_rss_mib\":" + number(peakMib);
    for (const ExtraFigure &figure : measurement.extra)
        line += ",\"" + figure.name + "\":" + number(figure.value);
    return line + '}';
}

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BenchError("cannot open " + path.toStdString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw BenchError("cannot read " + path.toStdString());
    return bytes;
}

int positiveCount(const QString &text)
{
    bool ok = false;
    const int count = text.toInt(&ok);
    if (!ok || count <= 0)
        throw BenchError("not a positive count: " + text.toStdString());
    return count;
}

}  // namespace tovik::bench
