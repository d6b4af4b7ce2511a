#pragma once

#include <QFile>
#include <QRegularExpression>

namespace tovik::test {

// How far this process's resident set rose above what it was when made: the
// kernel's peak is started over from the resident set then.
class PeakGrowth {
public:
    PeakGrowth()
    {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        m_started = refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
        m_before = statusMib("VmRSS");
    }

    // False where the peak cannot be started over.
    bool started() const { return m_started; }
    double mib() const { return statusMib("VmHWM") - m_before; }

private:
    static double statusMib(const char *field)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        const QRegularExpression line(QStringLiteral("^%1:\\s*(\\d+)").arg(QLatin1StringView(field)),
                                      QRegularExpression::MultilineOption);
        return line.match(QString::fromLatin1(status.readAll())).captured(1).toDouble() / 1024;
    }

    bool m_started = false;
    double m_before = 0;
};

}  // namespace tovik::test
