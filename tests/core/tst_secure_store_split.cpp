/*
 * Checks that a store which splits long values over several entries gives them back whole, cleans
 * up old parts and reports damage. SplittingSecureStore is run over an in-memory store that
 * refuses oversized entries, so a wrong split shows up as a failed write. The tests also look into
 * that inner store directly, to count its entries, make its writes fail or take a part away.
 */
#include "core/secure_store.h"
#include "support/memory_secure_store.h"

#include <QtTest>

namespace tovik {

namespace {

// Refuses what one Windows credential cannot hold, like the real store there.
class SmallEntryStore : public test::MemorySecureStore {
public:
    bool write(const QString &key, const QString &value) override
    {
        // The limit counts UTF-8 bytes, not characters, so accented text reaches it sooner.
        if (value.toUtf8().size() > SplittingSecureStore::kWindowsEntryBytes)
            return false;
        return MemorySecureStore::write(key, value);
    }
};

QString longText(int characters, QChar fill)
{
    QString text;
    // The first character and every 97th after it is a line break, so the text has some structure
    // to lose.
    for (int i = 0; i < characters; ++i)
        text += i % 97 == 0 ? QChar(u'\n') : fill;
    return text;
}

}  // namespace

class SecureStoreSplitTest : public QObject {
    Q_OBJECT

    SmallEntryStore *m_inner = nullptr;
    // Owns the inner store; m_inner only points into it and is valid as long as this object lives.
    std::unique_ptr<SplittingSecureStore> m_store;

private slots:
    void init()
    {
        auto inner = std::make_unique<SmallEntryStore>();
        // Taken before the move, which leaves the local pointer null. init runs before each test,
        // so each starts with empty stores.
        m_inner = inner.get();
        m_store = std::make_unique<SplittingSecureStore>(std::move(inner));
    }

    void valuesComeBackWhole_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("short") << QStringLiteral("[]");
        QTest::newRow("exactly one entry") << QString(2560, QChar(u'x'));
        QTest::newRow("ascii over many entries") << longText(20000, QChar(u'a'));
        // 31 of the 3000 characters are line breaks, which makes 2969 * 2 + 31 = 5969 bytes.
        QTest::newRow("accented, two bytes each") << longText(3000, QChar(u'ş'));
        // Each emoji is two UTF-16 units and four UTF-8 bytes. A cut between the two units would
        // leave halves that do not survive encoding.
        QTest::newRow("emoji pairs never cut") << QString::fromUtf8("🎬").repeated(1500);
        // A value shaped like the store's own head must come back as text, not be followed to
        // parts that do not exist.
        QTest::newRow("looks like a head") << QStringLiteral("\u001Dparts:a:2");
    }
    void valuesComeBackWhole()
    {
        QFETCH(QString, value);
        QVERIFY(m_store->write(QStringLiteral("downloads_index"), value));
        const SecureRead back = m_store->read(QStringLiteral("downloads_index"));
        QVERIFY(back.found());
        QCOMPARE(back.value, value);
        for (const QString &stored : std::as_const(m_inner->values))
            QVERIFY(stored.toUtf8().size() <= SplittingSecureStore::kWindowsEntryBytes);
    }

    void shrinkingAndRemovingLeaveNoParts()
    {
        const QString key = QStringLiteral("downloads_index");
        QVERIFY(m_store->write(key, longText(9000, QChar(u'a'))));
        QVERIFY(m_store->write(key, longText(6000, QChar(u'b'))));
        QCOMPARE(m_store->read(key).value, longText(6000, QChar(u'b')));
        QCOMPARE(m_inner->values.size(), 4);  // the head and three parts of the newer value
        QVERIFY(m_store->write(key, QStringLiteral("[]")));
        // A short value lies under its own key, with neither head nor parts left over.
        QCOMPARE(m_inner->values.keys(), QStringList{key});
        QVERIFY(m_store->remove(key));
        QVERIFY(m_inner->values.isEmpty());
        QCOMPARE(m_store->read(key).status, SecureRead::Status::Missing);
    }

    void failedWriteKeepsTheOldValue()
    {
        const QString key = QStringLiteral("downloads_index");
        const QString old = longText(7000, QChar(u'a'));
        QVERIFY(m_store->write(key, old));
        // With the inner store refusing writes, the new value cannot be stored, and the attempt
        // must not have harmed the parts the old one is read from.
        m_inner->failWrites = true;
        QVERIFY(!m_store->write(key, longText(8000, QChar(u'b'))));
        m_inner->failWrites = false;
        QCOMPARE(m_store->read(key).value, old);
    }

    void missingPartReadsAsFailure()
    {
        const QString key = QStringLiteral("downloads_index");
        QVERIFY(m_store->write(key, longText(7000, QChar(u'a'))));
        // Goes past the splitting store, so the head still names a part that is gone. That has to
        // read as Failed, not as Missing or as a shortened value.
        m_inner->values.remove(key + QStringLiteral(".a.2"));
        QCOMPARE(m_store->read(key).status, SecureRead::Status::Failed);
    }
};

}  // namespace tovik

QTEST_GUILESS_MAIN(tovik::SecureStoreSplitTest)
#include "tst_secure_store_split.moc"
