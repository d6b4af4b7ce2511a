// The translation tables against the code and against English: every key the
// code asks for has an English text, and every other table holds exactly the
// English keys with the same placeholders; a count key has the plural forms
// of each table's language, and is asked for through trCount only.
#include "core/plural_rules.h"
#include "core/translator.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace tovik;

namespace {

// For Text, the string without its quotes; for Mark, a single character. The kind keeps a bracket
// or comma inside a string apart from one in the code.
struct Token {
    enum Kind { Word, Text, Mark } kind;
    QString text;
};

// C++, QML and JavaScript cut into words, string literals and marks, with
// comments dropped; good enough to find the literals handed to tr.
QList<Token> tokens(const QString &source)
{
    // The order of the branches below matters. Comments are looked for first, but a literal is
    // consumed whole, so a "//" inside a string is never taken for one. A raw string must be tried
    // before the word branch, which would swallow its R.
    QList<Token> out;
    const qsizetype n = source.size();
    qsizetype i = 0;
    // mid() shortens itself at the end of the source, so no bounds check is needed.
    auto startsAt = [&](qsizetype at, QLatin1StringView what) { return source.mid(at, what.size()) == what; };
    while (i < n) {
        const QChar c = source.at(i);
        if (startsAt(i, QLatin1StringView("//"))) {
            while (i < n && source.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (startsAt(i, QLatin1StringView("/*"))) {
            const qsizetype end = source.indexOf(QLatin1StringView("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('R') && i + 1 < n && source.at(i + 1) == QLatin1Char('"')) {
            // The text between the quote and the bracket is the raw string's delimiter. For
            // R"cpp(...)cpp" it is "cpp", so the literal ends at )cpp" and quotes inside it do not
            // matter.
            const qsizetype open = source.indexOf(QLatin1Char('('), i + 2);
            const QString close = QLatin1Char(')') + source.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const qsizetype end = source.indexOf(close, open);
            out.append({Token::Text, source.mid(open + 1, end - open - 1)});
            i = end < 0 ? n : end + close.size();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')
                   || (c == QLatin1Char('\'') && (i == 0 || !source.at(i - 1).isDigit()))) {
            // A single quote after a digit does not get here: in 1'000 it separates digits, and
            // reading it as an opening quote would swallow the code that follows.
            QString text;
            for (++i; i < n && source.at(i) != c; ++i) {
                // The backslash is dropped and the next character kept as it is, so \" does not
                // end the literal. The second bounds check covers a backslash at the very end of
                // the source.
                if (source.at(i) == QLatin1Char('\\'))
                    ++i;
                if (i < n)
                    text += source.at(i);
            }
            ++i;
            out.append({Token::Text, text});
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            // Digits and underscores belong to words, so trCount or a name like tr_old is one
            // token and cannot be mistaken for tr.
            const qsizetype start = i;
            while (i < n && (source.at(i).isLetterOrNumber() || source.at(i) == QLatin1Char('_')))
                ++i;
            out.append({Token::Word, source.mid(start, i - start)});
        } else {
            if (!c.isSpace())
                out.append({Token::Mark, QString(c)});
            ++i;
        }
    }
    return out;
}

// Kept apart from countLookups because countKeysAreAskedForByCount() demands a plain text for
// these and plural forms for the others.
const QStringList textLookups = {QStringLiteral("tr"), QStringLiteral("trArgs")};
const QStringList countLookups = {QStringLiteral("trCount")};

// Every literal inside the key argument of the lookups named (tr(…), trArgs(…), …),
// so that `tr(done ? "a" : "b")` counts both.
QSet<QString> keysHandedTo(const QList<Token> &all, const QStringList &lookups)
{
    QSet<QString> keys;
    for (qsizetype i = 0; i + 1 < all.size(); ++i) {
        const Token &name = all.at(i);
        if (name.kind != Token::Word || !lookups.contains(name.text) || all.at(i + 1).text != QLatin1String("("))
            continue;
        // The inner loop starts on the opening bracket, so depth is 1 within the argument list
        // itself. A comma at depth 1 ends the key argument; one inside a nested call or array does
        // not. In trArgs("a_b", [tr("c_d")]) the outer call gives a_b, and the outer loop finds
        // c_d when it reaches the inner tr.
        int depth = 0;
        for (qsizetype j = i + 1; j < all.size(); ++j) {
            const Token &t = all.at(j);
            if (t.kind == Token::Mark && (t.text == QLatin1String("(") || t.text == QLatin1String("[")))
                ++depth;
            else if (t.kind == Token::Mark && (t.text == QLatin1String(")") || t.text == QLatin1String("]")))
                --depth;
            else if (t.kind == Token::Mark && t.text == QLatin1String(",") && depth == 1)
                break;
            else if (t.kind == Token::Text && !t.text.isEmpty())  // "" is a fallback, never a key
                keys.insert(t.text);
            // Back at 0 the call has closed, which ends the scan when the key is its one argument.
            if (depth == 0)
                break;
        }
    }
    return keys;
}

// Literals shaped like a text key whose first word is a key prefix: keys kept
// in tables and members before they reach tr.
QSet<QString> keyShapedLiterals(const QList<Token> &all, const QSet<QString> &prefixes)
{
    // Needs at least one underscore, and captures the first word: "shown_count_0" matches with
    // "shown".
    static const QRegularExpression keyShape(QStringLiteral("^([a-z][a-z0-9]*)(_[a-z0-9]+)+$"));
    // Snake-case names that are no texts.
    static const QSet<QString> notTexts = {QStringLiteral("downloads_index"), QStringLiteral("device_id"),
                                           QStringLiteral("home_name")};
    QSet<QString> keys;
    for (const Token &t : all) {
        if (t.kind != Token::Text || notTexts.contains(t.text))
            continue;
        const auto match = keyShape.match(t.text);
        if (match.hasMatch() && prefixes.contains(match.captured(1)))
            keys.insert(t.text);
    }
    return keys;
}

// Two nets joined: a literal handed to a lookup counts whatever it looks like, while any other
// literal counts only if it has the shape of a key and a known prefix.
QSet<QString> keysUsedIn(const QString &source, const QSet<QString> &prefixes)
{
    const QList<Token> all = tokens(source);
    return keysHandedTo(all, textLookups + countLookups) | keyShapedLiterals(all, prefixes);
}

// Every source file of the application, with its path from the tree's root.
QHash<QString, QString> applicationSources()
{
    QHash<QString, QString> sources;
    // TOVIK_SOURCE_DIR has to be a string literal, as it is joined to "/src" at compile time.
    QDirIterator files(QStringLiteral(TOVIK_SOURCE_DIR "/src"), {"*.cpp", "*.h", "*.qml", "*.js"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        sources.insert(QDir(TOVIK_SOURCE_DIR).relativeFilePath(path), test::readFile(path));
    }
    return sources;
}

QString l10nDir()
{
    return QStringLiteral(TOVIK_SOURCE_DIR "/assets/l10n");
}

// A missing or malformed file gives an empty object, which the caller has to check for.
QJsonObject readTable(const QString &code)
{
    return QJsonDocument::fromJson(test::readFile(QDir(l10nDir()).filePath(code + ".json")).toUtf8()).object();
}

// A set, so order and repetition do not count: "{0} of {1}" agrees with "{1}: {0}", but not with a
// text that lacks {1}.
QSet<QString> placeholders(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{\\d+\\}"));
    QSet<QString> found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

enum class EntryFault { none, notText, forms, placeholders };

// What is wrong with a table's entry against English's. A count key's entry
// holds a text for each plural category of its language (`categories`), no more.
EntryFault entryFault(const QJsonValue &entry, const QJsonValue &english, const QStringList &categories)
{
    // Serves plain entries and single plural forms alike. A text made of spaces alone counts as
    // empty.
    const auto textFault = [](const QJsonValue &text, const QSet<QString> &wanted) {
        if (!text.isString() || text.toString().trimmed().isEmpty())
            return EntryFault::notText;
        return placeholders(text.toString()) == wanted ? EntryFault::none : EntryFault::placeholders;
    };
    // The caller has already made sure that both entries are objects or neither is; an English
    // object would give no placeholders here.
    if (!entry.isObject())
        return textFault(entry, placeholders(english.toString()));
    const QJsonObject forms = entry.toObject();
    const QStringList names = forms.keys();
    // Compared as sets, because the JSON object lists its names sorted while the categories come
    // in the order of the rules.
    if (QSet<QString>(names.begin(), names.end()) != QSet<QString>(categories.begin(), categories.end()))
        return EntryFault::forms;
    // English "other" sets the placeholders for each form, whatever its category. If it reads "{0}
    // files", a "one" form without {0} is a fault.
    const QSet<QString> wanted = placeholders(english.toObject().value(QStringLiteral("other")).toString());
    // Stops at the first faulty form, so an entry is reported under a single heading.
    for (const QString &category : categories) {
        if (const EntryFault fault = textFault(forms.value(category), wanted); fault != EntryFault::none)
            return fault;
    }
    return EntryFault::none;
}

// A QSet has no fixed order, so without sorting the messages would vary from run to run and the
// comparison in theScanFindsEveryFormOfKey() could not work.
QString sortedList(const QSet<QString> &keys)
{
    QStringList list(keys.begin(), keys.end());
    list.sort();
    return list.join(QStringLiteral(", "));
}

QStringList tableCodes()
{
    QStringList codes;
    // chopped(5) takes off ".json", so "de.json" gives "de".
    for (const QString &file : QDir(l10nDir()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        codes.append(file.chopped(5));
    return codes;
}

}  // namespace

class TranslationTablesTest : public QObject {
    Q_OBJECT

    QJsonObject m_english;

private slots:
    // Qt Test runs this first and skips the test functions if it fails, so they can rely on a
    // filled m_english.
    void initTestCase()
    {
        const QString path = QDir(l10nDir()).filePath(QStringLiteral("en.json"));
        const QJsonDocument document = QJsonDocument::fromJson(test::readFile(path).toUtf8());
        QVERIFY2(document.isObject(), qPrintable(path));
        m_english = document.object();
        QVERIFY(!m_english.isEmpty());
    }

    void theScanFindsEveryFormOfKey()
    {
        // Each line is one case for the scanner: nested calls, both branches of a choice, a table
        // row, a raw string with quotes in it, both kinds of comment, digit separators and a
        // character literal. Had a quote been paired wrongly, the keys after it would go missing
        // from the result.
        const QString source = QStringLiteral(R"cpp(
            text: L10n.tr("shown_title")
            text: L10n.trArgs("shown_count_0", [L10n.tr("shown_unit"), "not_a_key_arg"])
            m_error = tovik::tr(done ? QStringLiteral("shown_done") : QStringLiteral("shown_busy"));
            static const Row rows[] = {{true, "shown_heading"}, {false, R"(<path d="M1 1"/>)"}};
            // L10n.tr("commented_out")
            /* tr("commented_out_too") */
            const QString name = QStringLiteral("other_words");
            const qint64 big = 1'000'000'000;
            const QString path = name + u'.' + QStringLiteral("shown_after_char");
            text: 'shown_quoted'
        )cpp");
        // With "shown" as the one prefix, "other_words" and "not_a_key_arg" stay out: both look
        // like keys, but neither is the key argument of a lookup.
        const QSet<QString> found = keysUsedIn(source, {QStringLiteral("shown")});
        QCOMPARE(sortedList(found),
                 QStringLiteral("shown_after_char, shown_busy, shown_count_0, shown_done, "
                                "shown_heading, shown_quoted, shown_title, shown_unit"));
    }

    void everyKeyTheCodeUsesHasAnEnglishText()
    {
        // A page's prefix heads several keys; a lone key's first word ("home") is no prefix.
        QHash<QString, int> firstWords;
        // section() returns the part before the first underscore, or the whole key if it has none.
        for (auto it = m_english.begin(); it != m_english.end(); ++it)
            ++firstWords[it.key().section(QLatin1Char('_'), 0, 0)];
        QSet<QString> prefixes;
        for (auto it = firstWords.begin(); it != firstWords.end(); ++it) {
            // Three keys make a word a prefix. Under a word with fewer, a literal is checked only
            // where it is handed directly to a lookup.
            if (it.value() >= 3)
                prefixes.insert(it.key());
        }

        QStringList missing;
        const QHash<QString, QString> sources = applicationSources();
        for (auto it = sources.begin(); it != sources.end(); ++it) {
            for (const QString &key : keysUsedIn(it.value(), prefixes)) {
                if (!m_english.contains(key))
                    missing.append(it.key() + ": " + key);
            }
        }
        // Faults are gathered over all sources before the check, so one run shows them all;
        // sorting evens out the hash's order.
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable("keys without an English text:\n" + missing.join('\n')));
    }

    void countKeysAreAskedForByCount()
    {
        QStringList faults;
        const QHash<QString, QString> sources = applicationSources();
        for (auto it = sources.begin(); it != sources.end(); ++it) {
            const QList<Token> all = tokens(it.value());
            for (const QString &key : keysHandedTo(all, countLookups)) {
                // A key that English lacks is passed over here, since
                // everyKeyTheCodeUsesHasAnEnglishText() reports it. In the loop below such a key
                // gives an undefined value, which is no object either.
                if (m_english.contains(key) && !m_english.value(key).isObject())
                    faults << it.key() + ": " + key + " is asked for by count but has no plural forms";
            }
            for (const QString &key : keysHandedTo(all, textLookups)) {
                if (m_english.value(key).isObject())
                    faults << it.key() + ": " + key + " has plural forms but is asked for without its count";
            }
        }
        faults.sort();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void englishCountKeysHaveEnglishForms()
    {
        QStringList faults;
        for (auto it = m_english.begin(); it != m_english.end(); ++it) {
            // keys() comes back sorted, so "one" before "other" is the one order to compare with.
            if (it.value().isObject() && it.value().toObject().keys() != QStringList({"one", "other"}))
                faults << it.key();
        }
        QVERIFY2(faults.isEmpty(), qPrintable("count keys without exactly one and other: " + faults.join(", ")));
    }

    void everyTableIsALanguageOffered()
    {
        for (const QString &code : tableCodes())
            QVERIFY2(isSupportedLanguage(code), qPrintable(code + ".json is no language the app offers"));
    }

    void tableMatchesEnglish_data()
    {
        QTest::addColumn<QString>("code");
        // The pattern excludes the exact code "en" and nothing else, as English is what the others
        // are measured against.
        const QStringList codes = tableCodes().filter(QRegularExpression(QStringLiteral("^(?!en$)")));
        if (codes.isEmpty())
            QSKIP("no table besides English yet");
        for (const QString &code : codes)
            QTest::newRow(qPrintable(code)) << code;
    }

    void tableMatchesEnglish()
    {
        QFETCH(QString, code);
        const QJsonObject table = readTable(code);
        QVERIFY2(!table.isEmpty(), qPrintable(code + ".json is not a JSON object of texts"));

        QSet<QString> extra, missing, notText, placeholdersDiffer, formsDiffer;
        // The plural categories are those of the table's own language, so a translation may need
        // more or fewer forms than English.
        const QStringList categories = PluralRules::forLanguage(code).categories();
        // The order of the tests matters: the key must exist in English, then both entries must
        // have the same shape, and only then can entryFault() compare them. Its result stays in
        // scope for the branches after it.
        for (auto it = table.begin(); it != table.end(); ++it) {
            const QJsonValue english = m_english.value(it.key());
            if (!m_english.contains(it.key()))
                extra.insert(it.key());
            else if (english.isObject() != it.value().isObject())
                formsDiffer.insert(it.key());
            else if (const EntryFault fault = entryFault(it.value(), english, categories); fault == EntryFault::notText)
                notText.insert(it.key());
            else if (fault == EntryFault::forms)
                formsDiffer.insert(it.key());
            else if (fault == EntryFault::placeholders)
                placeholdersDiffer.insert(it.key());
        }
        // The loop above sees only keys the table has, so the gaps need this pass in the other
        // direction.
        for (auto it = m_english.begin(); it != m_english.end(); ++it) {
            if (!table.contains(it.key()))
                missing.insert(it.key());
        }

        // One message lists each kind of fault, so a translator can mend a table after a single
        // run.
        QStringList faults;
        if (!missing.isEmpty())
            faults << "missing: " + sortedList(missing);
        if (!extra.isEmpty())
            faults << "not in English: " + sortedList(extra);
        if (!notText.isEmpty())
            faults << "empty or not a text: " + sortedList(notText);
        if (!placeholdersDiffer.isEmpty())
            faults << "placeholders differ from English: " + sortedList(placeholdersDiffer);
        if (!formsDiffer.isEmpty())
            faults << "plural forms not those of " + code + " (" + categories.join(", ")
                    + "): " + sortedList(formsDiffer);
        QVERIFY2(faults.isEmpty(), qPrintable(code + ".json\n" + faults.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TranslationTablesTest)
#include "tst_translation_tables.moc"
