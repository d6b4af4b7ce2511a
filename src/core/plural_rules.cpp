/*
 * Parses plural conditions written as text into lists of relations and tests whole counts against
 * them. A rule is an "or" of "and" groups, so parseRule splits at " or " first and at " and "
 * inside each part. The rules of the built-in table are parsed together on the first call of
 * forLanguage and shared read-only from then on. categoryOf goes through a language's rules in
 * table order and takes the first that holds, or "other" when none does.
 */
#include "core/plural_rules.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace tovik {

namespace {

using Conditions = QList<QPair<QString, QString>>;

const QString &otherCategory()
{
    static const QString other = QStringLiteral("other");
    return other;
}

// CLDR's cardinal rules of the 20 interface languages (pt is Brazilian Portuguese).
const QHash<QString, Conditions> &languageConditions()
{
    // With e and v at 0 for whole counts, the part after "or" never holds, and the first part
    // picks the multiples of a million except 0: 2000000 matches, 2000001 does not.
    static const QString million = QStringLiteral("e = 0 and i != 0 and i % 1000000 = 0 and v = 0 or e != 0..5");
    // The halves about f never hold for a whole count, since f is 0 and 0 % 10 is neither 1 nor
    // 2..4; the halves about i decide.
    static const Conditions slavicSouth = {
        {"one", "v = 0 and i % 10 = 1 and i % 100 != 11 or f % 10 = 1 and f % 100 != 11"},
        {"few", "v = 0 and i % 10 = 2..4 and i % 100 != 12..14 or f % 10 = 2..4 and f % 100 != 12..14"},
    };
    // These three cover every whole count, so "other" is not reached: 21 is "one", 22 is "few",
    // while 11, 12 and 25 are "many".
    static const Conditions slavicEast = {
        {"one", "v = 0 and i % 10 = 1 and i % 100 != 11"},
        {"few", "v = 0 and i % 10 = 2..4 and i % 100 != 12..14"},
        {"many", "v = 0 and i % 10 = 0 or v = 0 and i % 10 = 5..9 or v = 0 and i % 100 = 11..14"},
    };
    static const Conditions oneIsOne = {{"one", "n = 1"}};
    static const Conditions oneWithoutFraction = {{"one", "i = 1 and v = 0"}};
    // An empty list is a language with no distinctions: every count falls through to "other".
    static const QHash<QString, Conditions> conditions = {
        {"ar",
         {{"zero", "n = 0"},
          {"one", "n = 1"},
          {"two", "n = 2"},
          {"few", "n % 100 = 3..10"},
          {"many", "n % 100 = 11..99"}}},
        {"bs", slavicSouth},
        {"de", oneWithoutFraction},
        {"en", oneWithoutFraction},
        {"es", {{"one", "n = 1"}, {"many", million}}},
        {"fr", {{"one", "i = 0,1"}, {"many", million}}},
        {"he", {{"one", "i = 1 and v = 0 or i = 0 and v != 0"}, {"two", "i = 2 and v = 0"}}},
        {"hr", slavicSouth},
        {"hu", oneIsOne},
        {"id", {}},
        {"it", {{"one", "i = 1 and v = 0"}, {"many", million}}},
        {"ko", {}},
        {"ms", {}},
        {"pt", {{"one", "i = 0..1"}, {"many", million}}},
        {"ro", {{"one", "i = 1 and v = 0"}, {"few", "v != 0 or n = 0 or n != 1 and n % 100 = 1..19"}}},
        {"ru", slavicEast},
        {"sq", oneIsOne},
        {"sr", slavicSouth},
        {"tr", oneIsOne},
        {"uk", slavicEast},
    };
    return conditions;
}

}  // namespace

std::optional<PluralRules::Rule> PluralRules::parseRule(const QString &category, const QString &condition)
{
    // relation: operand, optional "% modulus", "=" or "!=", ranges "a..b" or values, comma-separated.
    static const QRegularExpression relationShape(
        QStringLiteral("^\\s*([niftvwce])\\s*(?:%\\s*(\\d+)\\s*)?(!=|=)\\s*([\\d.,\\s]+?)\\s*$"));
    // Whole numbers only: relationShape lets dots through for the sake of "..", so a value like
    // "1.5" gets this far and is refused here.
    static const QRegularExpression rangeShape(QStringLiteral("^\\s*(\\d+)(?:\\.\\.(\\d+))?\\s*$"));
    Rule rule{category, {}};
    for (const QString &orPart : condition.split(QStringLiteral(" or "))) {
        AndCondition all;
        for (const QString &andPart : orPart.split(QStringLiteral(" and "))) {
            const auto match = relationShape.match(andPart);
            // One unreadable relation rejects the whole rule. An empty condition ends here too,
            // because splitting it still gives one empty part.
            if (!match.hasMatch())
                return std::nullopt;
            Relation relation;
            relation.operand = match.captured(1).at(0).toLatin1();
            // Without "%" the group is empty and converts to 0, which holds() takes as no modulus.
            relation.modulus = match.captured(2).toLongLong();
            relation.equal = match.captured(3) == QLatin1String("=");
            for (const QString &range : match.captured(4).split(QLatin1Char(','))) {
                const auto bounds = rangeShape.match(range);
                if (!bounds.hasMatch())
                    return std::nullopt;
                const qint64 low = bounds.captured(1).toLongLong();
                // A single value becomes a range of itself: "0,1" is kept as 0..0 and 1..1, "2..4"
                // as one pair.
                relation.ranges.append({low, bounds.hasCaptured(2) ? bounds.captured(2).toLongLong() : low});
            }
            all.append(relation);
        }
        rule.anyOf.append(all);
    }
    return rule;
}

std::optional<PluralRules> PluralRules::parse(const QList<QPair<QString, QString>> &conditions)
{
    PluralRules rules;
    for (const auto &[category, condition] : conditions) {
        const std::optional<Rule> rule = parseRule(category, condition);
        if (!rule)
            return std::nullopt;
        rules.m_rules.append(*rule);
    }
    return rules;
}

const PluralRules &PluralRules::forLanguage(const QString &code)
{
    // Filled once and never changed afterwards, so the references handed out stay valid.
    static const QHash<QString, PluralRules> byLanguage = [] {
        QHash<QString, PluralRules> all;
        const QHash<QString, Conditions> &conditions = languageConditions();
        for (auto it = conditions.begin(); it != conditions.end(); ++it)
            all.insert(it.key(), parse(it.value()).value());  // the table above always parses
        return all;
    }();
    // Has no rules, so categoryOf answers "other" for every count.
    static const PluralRules onlyOther;
    const auto found = byLanguage.constFind(code);
    return found == byLanguage.constEnd() ? onlyOther : found.value();
}

bool PluralRules::holds(const Relation &relation, qint64 count)
{
    // A whole count: n and i are the count, the fraction and exponent operands 0.
    qint64 value = relation.operand == 'n' || relation.operand == 'i' ? count : 0;
    // 0 stands for no modulus and must not reach the division.
    if (relation.modulus > 0)
        value %= relation.modulus;
    const bool inRanges = std::any_of(relation.ranges.begin(), relation.ranges.end(),
                                      [&](const auto &range) { return value >= range.first && value <= range.second; });
    // One comparison serves both operators. For "i % 100 != 12..14" and 112, the value 12 is in
    // range but equal is false, so the relation fails; for 122 the value 22 is outside and it
    // holds.
    return inRanges == relation.equal;
}

// Example in Romanian: 119 is not "one", but 119 % 100 = 19 lies in 1..19, so it is "few"; 120
// leaves 20 and gives "other".
QString PluralRules::categoryOf(qint64 count) const
{
    // The sign plays no part: -1 takes the form of 1.
    const qint64 absolute = count < 0 ? -count : count;
    for (const Rule &rule : m_rules) {
        for (const AndCondition &all : rule.anyOf) {
            if (std::all_of(all.begin(), all.end(), [&](const Relation &r) { return holds(r, absolute); }))
                return rule.category;
        }
    }
    return otherCategory();
}

QStringList PluralRules::categories() const
{
    QStringList names;
    for (const Rule &rule : m_rules)
        names.append(rule.category);
    names.append(otherCategory());
    return names;
}

}  // namespace tovik
