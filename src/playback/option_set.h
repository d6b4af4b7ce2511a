#pragma once

#include <QList>
#include <QString>

namespace tovik {

struct OptionItem {
    QString value;
    QString label;
    friend bool operator==(const OptionItem &, const OptionItem &) = default;
};

// The choices of one menu and the value of the chosen one (a value that no
// option has marks none).
struct OptionSet {
    QList<OptionItem> options;
    QString selected;
};

}  // namespace tovik
