#pragma once

#include "data/programme.h"

#include <QStringList>

namespace tovik::test {

// The titles of a guide list, in order: what most guide assertions compare.
inline QStringList titles(const ProgrammeList &list)
{
    QStringList out;
    for (const Programme &p : list)
        out.append(p.title);
    return out;
}

}  // namespace tovik::test
