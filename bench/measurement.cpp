#include "measurement.h"

#include <QFile>

namespace tovik::bench {

namespace {

QByteArray number(double value)
{
    return QByteArray::number(value, 'f', 3);
}

}  // namespace

double peakRssMib()
{
    // VmHWM belongs to this program's own memory map. getrusage's ru_maxrss is not used: Linux
    // carries it over exec, so it would report the parent that started us if that was larger.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;  // kB
    }
    return 0;
}

QByteArray jsonLine(const QString &scenario, const Measurement &measurement, double peakMib)
{
    // The scenario names are plain ASCII words, so they need no escaping.
    QByteArray line = "{\"scenario\":\"" + scenario.toLatin1() + "\",\"items\":" + QByteArray::number(measurement.items)
        + ",\"ms\":" + number(measurement.ms) + ",\"peak_rss_mib\":" + number(peakMib);
    for (const ExtraFigure &figure : measurement.extra)
        line += ",\"" + QByteArray(figure.name) + "\":" + number(figure.value);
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
