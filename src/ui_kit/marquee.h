#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>
#include <optional>

namespace tovik {

class Clock;
class FrameTicker;

inline constexpr double kMarqueeGap = 56;  // px between the text and its next copy
inline constexpr double kMarqueeSpeed = 42;  // px per second

// Whether a marquee slides: allowed by its caller and by the `marqueeText`
// setting, and the text does not fit.
bool marqueeScrolls(bool allowMarquee, bool settingOn, double textWidth, double availableWidth);

// The sliding offset of a marquee, advanced once per frame.
struct MarqueeMotion {
    double offset = 0;
    double cycle = 0;  // text width + gap: the row repeats after this many px
    std::optional<qint64> lastTickMs;

    void tick(qint64 nowMs);
    void reset();
};

// The state of one MarqueeText: the view gives the measured text width and
// the room it has; this decides whether the text slides and where it stands.
class MarqueeState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(double textWidth READ textWidth WRITE setTextWidth NOTIFY textWidthChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged)
    Q_PROPERTY(bool allowMarquee READ allowMarquee WRITE setAllowMarquee NOTIFY allowMarqueeChanged)
    Q_PROPERTY(bool scrolling READ scrolling NOTIFY scrollingChanged)
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)
    Q_PROPERTY(double gap READ gap CONSTANT)
    QML_ELEMENT

public:
    explicit MarqueeState(QObject *parent = nullptr);
    ~MarqueeState() override;

    // Tests drive the ticker's time.
    void setClock(const Clock &clock);

    QString text() const { return m_text; }
    void setText(const QString &text);
    double textWidth() const { return m_textWidth; }
    void setTextWidth(double width);
    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);
    bool allowMarquee() const { return m_allowMarquee; }
    void setAllowMarquee(bool allow);

    bool scrolling() const { return m_scrolling; }
    double offset() const { return m_motion.offset; }
    double gap() const { return kMarqueeGap; }
    bool tickerRunning() const;

    // One frame of the ticker at the clock's time.
    void frame(qint64 nowMs);

signals:
    void textChanged();
    void textWidthChanged();
    void availableWidthChanged();
    void allowMarqueeChanged();
    void scrollingChanged();
    void offsetChanged();

private:
    void restart();
    void reconcile();
    void resetMotion();

    const Clock *m_clock;
    FrameTicker *m_ticker = nullptr;
    QString m_text;
    double m_textWidth = 0;
    double m_availableWidth = 0;
    bool m_allowMarquee = false;
    bool m_scrolling = false;
    MarqueeMotion m_motion;
};

}  // namespace tovik
