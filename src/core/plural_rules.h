#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace tovik {

// Which plural form a whole count takes in a language, by CLDR's cardinal
// rules, written in CLDR's own syntax ("v = 0 and i % 10 = 2..4 and i % 100 != 12..14").
// Counts are whole numbers, so the operands for fractions and exponents are 0.
class PluralRules {
public:
    // Category ("zero", "one", "two", "few", "many") and its condition, in
    // CLDR's order; "other" is implied. None when a condition does not parse.
    static std::optional<PluralRules> parse(const QList<QPair<QString, QString>> &conditions);
    // The rules of an interface language; only "other" for a code without rules.
    static const PluralRules &forLanguage(const QString &code);

    QString categoryOf(qint64 count) const;
    // The categories the language tells apart, "other" last.
    QStringList categories() const;

private:
    struct Relation {
        char operand = 'n';
        qint64 modulus = 0;  // 0: no "%"
        bool equal = true;
        QList<QPair<qint64, qint64>> ranges;
    };
    using AndCondition = QList<Relation>;
    struct Rule {
        QString category;
        QList<AndCondition> anyOf;
    };

    static std::optional<Rule> parseRule(const QString &category, const QString &condition);
    static bool holds(const Relation &relation, qint64 count);

    QList<Rule> m_rules;
};

}  // namespace tovik
