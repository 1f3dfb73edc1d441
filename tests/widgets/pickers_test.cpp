/*
 * Tests how the search picker, the unit picker and the drop-down menu load, filter, report a
 * choice and close. Test records pass through small coroutines into a picker's loader; the tests
 * then type, click or set filters and read back the visible records, counts, chips and signals.
 * These coroutines never wait, so a picker made directly is loaded as soon as it exists and can be
 * checked at once. Pickers opened through showSearchPicker or showUnitPicker sit in a window and
 * give their result through a task, so those tests poll the event loop. Loaders and tasks write to
 * locals or fixture members, which have to outlive them.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "kombo_uji.h"
#include "services/kavera_api.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/pickers.h"

using namespace lotwise;

namespace {

// One record for the search picker; an empty grup means that the record belongs to no group.
struct Orang {
    QString nama;
    QString grup;
};

// The order matters, since choices are checked by index: Siti is 1. "bud" matches two names (Budi
// Santoso and Santi Budiman), Alpha occurs twice, and Andi has no group, so he must add no chip.
QList<Orang> orang()
{
    return {{QStringLiteral("Budi Santoso"), QStringLiteral("Alpha")},
            {QStringLiteral("Siti Aminah"), QStringLiteral("Beta")},
            {QStringLiteral("Andi Wijaya"), QString()},
            {QStringLiteral("Santi Budiman"), QStringLiteral("Gamma")},
            {QStringLiteral("Rina"), QStringLiteral("Alpha")}};
}

// Takes the list by value, so that the coroutine frame owns its copy and does not depend on the
// caller's list.
QCoro::Task<QList<Orang>> muatOrang(QList<Orang> daftar)
{
    co_return daftar;
}

// The throw happens inside a coroutine, so the call itself still returns a task and the exception
// only comes out when that task is awaited, as with a request that fails.
QCoro::Task<QStringList> muatGrup(QStringList g, bool gagal)
{
    if (gagal)
        throw ApiException(QStringLiteral("grup gagal"));
    co_return g;
}

// A search picker over `daftar` whose records are held by the fixture.
struct Cari {
    // The picker's callbacks share this list with the fixture. The picker knows records only by
    // their index in it, which is how nama() turns the visible indexes back into names.
    std::shared_ptr<QList<Orang>> data = std::make_shared<QList<Orang>>();
    int panggil = 0;
    // Makes only the next load fail: the loader clears it before failing, so a retry succeeds.
    bool gagalSekali = false;
    // Declared last so that it is destroyed first: its loader holds `this` and writes to panggil
    // and gagalSekali. For the same reason a Cari must not be copied or moved once built.
    std::unique_ptr<PickerCari> p;

    // With `grup` set, `groups` decides how the group list loads: a value is delivered as it is,
    // even when empty, while nullopt makes the loader fail. Without `grup` the records have no
    // groupOf.
    Cari(QList<Orang> daftar, bool grup, std::optional<QStringList> groups = std::nullopt, bool gagal = false)
    {
        // Has to be set before the picker is made below, because the first load already runs
        // during its construction.
        gagalSekali = gagal;
        SumberPickerCari s;
        s.judul = QStringLiteral("Pilih Marketing");
        s.subjudul = QStringLiteral("Griya Asri");
        s.hint = QStringLiteral("Cari nama…");
        auto d = data;
        // Each load, first or repeated, raises panggil before anything else, so failed loads are
        // counted too. A good load puts the records in `d` and gives the picker an int instead of
        // the records themselves.
        s.muat = [this, d, daftar]() -> QCoro::Task<int> {
            ++panggil;
            if (gagalSekali) {
                gagalSekali = false;
                return gagalMuat();
            }
            return detail::muatKe<Orang>([daftar] { return muatOrang(daftar); }, d);
        };
        s.teksCari = [d](int i) { return d->at(i).nama; };
        s.bangunBaris = [d](int i) -> QWidget * { return new TeksTema(d->at(i).nama); };
        if (grup)
            s.groupOf = [d](int i) { return d->at(i).grup; };
        if (groups)
            s.loadGroups = [g = *groups] { return muatGrup(g, false); };
        else if (grup)
            s.loadGroups = [] { return muatGrup({}, true); };
        p = std::make_unique<PickerCari>(std::move(s));
        p->resize(640, 620);
    }
    static QCoro::Task<int> gagalMuat()
    {
        throw ApiException(QStringLiteral("Server tidak menjawab"));
        // Never reached, but the co_return is what makes this function a coroutine; without it the
        // exception would leave the call directly instead of travelling in the task.
        co_return 0;
    }
    QStringList nama() const
    {
        QStringList l;
        for (int i : p->tampil())
            l << data->at(i).nama;
        return l;
    }
};

// Builds a unit with the fields that the picker's filters, search and columns use. Both areas and
// the price are fixed, so each row shows the same area text, 36/72, and the same price.
Unit unit(const QString &id, const QString &proyek, const QString &cluster, const QString &blok,
          const QString &tipe = QStringLiteral("36"), const QString &sub = {}, QList<UnitTag> tags = {})
{
    Unit u;
    u.id = id;
    u.proyekId = proyek;
    u.cluster = cluster;
    u.blok = blok;
    u.tipe = tipe;
    u.luasBangunan = QStringLiteral("36");
    u.luasTanah = QStringLiteral("72");
    u.subkategori = sub;
    u.hargaStandar = 350000000;
    u.tags = std::move(tags);
    return u;
}

QCoro::Task<QList<Unit>> muatUnit(QList<Unit> u)
{
    co_return u;
}

QCoro::Task<QList<UnitTag>> muatTag(QList<UnitTag> t)
{
    co_return t;
}

// Three units of P1 and one of P2, which a picker for P1 has to leave out. The P1 units are not in
// sorted order (A 2 comes before A 10), and Hoek is met before Depan taman, so neither the sorting
// nor the order of the tag filter can come out right by just keeping the input order.
QList<Unit> unitUji()
{
    const UnitTag hoek{QStringLiteral("7"), QStringLiteral("Hoek"), QStringLiteral("#E53935")};
    const UnitTag taman{QStringLiteral("3"), QStringLiteral("Depan taman"), QStringLiteral("#43A047")};
    return {unit(QStringLiteral("u1"), QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("2")),
            unit(QStringLiteral("u2"), QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("10"),
                 QStringLiteral("45"), QStringLiteral("Subsidi"), {hoek}),
            unit(QStringLiteral("x9"), QStringLiteral("P2"), QStringLiteral("A"), QStringLiteral("1")),
            unit(QStringLiteral("u3"), QStringLiteral("P1"), QStringLiteral("Cemara"), QStringLiteral("C-5"),
                 QStringLiteral("45"), {}, {taman, hoek})};
}

// A loaded unit picker for project P1. `dipakai` maps a unit id to the number of the sale that
// already uses it; those units are shown as taken.
std::unique_ptr<PickerUnit> pickerUnit(QHash<QString, int> dipakai = {})
{
    const QList<Unit> u = unitUji();
    const QList<UnitTag> tags = {{QStringLiteral("3"), QStringLiteral("Depan taman"), {}},
                                 {QStringLiteral("7"), QStringLiteral("Hoek"), {}}};
    Proyek pr;
    pr.id = QStringLiteral("P1");
    pr.nama = QStringLiteral("Griya Asri");
    auto p = std::make_unique<PickerUnit>(
        pr, dipakai, [u] { return muatUnit(u); }, [tags] { return muatTag(tags); });
    p->resize(1020, 680);
    return p;
}

// Waits for a picker and notes whether it gave something.
template <typename T> QCoro::Task<void> tungguPilihan(QCoro::Task<std::optional<T>> pilihan, std::optional<bool> *dapat)
{
    // `dapat` stays nullopt while the picker is open, then becomes true for a choice or false for
    // a close without one. The pointer must stay valid until the task has finished.
    const std::optional<T> hasil = co_await std::move(pilihan);
    *dapat = hasil.has_value();
}

// Short "cluster block" names in the order of the list, so that one comparison checks both which
// units are there and how they are sorted.
QStringList blok(const QList<Unit> &l)
{
    QStringList s;
    for (const Unit &u : l)
        s << u.cluster % u' ' % u.blok;
    return s;
}

QStringList opsi(QComboBox *c)
{
    QStringList s;
    for (int i = 0; i < c->count(); ++i)
        s << c->itemText(i);
    return s;
}

} // namespace

// Slots ending in _data supply the rows, and the slot of the same name runs once for each row.
// Each test builds its own picker, so no filter, search text or load count carries over from one
// to the next.
class PickersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cocok_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("hasil");
        // A query of spaces holds no word, so there is nothing that could fail to match.
        QTest::newRow("no words") << QStringLiteral("apa saja") << QStringLiteral("   ") << true;
        // Each word is looked for on its own anywhere in the text: "SANTO" is found in Santoso and
        // "bud" in Budi, whatever their case and order.
        QTest::newRow("words in other order, case, inside words")
            << QStringLiteral("Budi Santoso") << QStringLiteral("SANTO bud") << true;
        QTest::newRow("one word missing") << QStringLiteral("Budi Santoso") << QStringLiteral("budi rina") << false;
        QTest::newRow("tabs and runs of space")
            << QStringLiteral("A 10 Cemara") << QStringLiteral("\tcem   10 ") << true;
    }
    void cocok()
    {
        QFETCH(QString, teks);
        QFETCH(QString, query);
        QFETCH(bool, hasil);
        QCOMPARE(pickers::cocok(teks, query), hasil);
    }

    void searchFiltersAsTyped()
    {
        Cari c(orang(), false);
        // No wait is needed here or after setText below: the load has finished within the
        // constructor, and the filter is applied while the text is being set.
        QVERIFY(c.p->termuat());
        QCOMPARE(c.p->teksJumlah(), QStringLiteral("5 data"));
        c.p->kolomCari()->setText(QStringLiteral("   "));
        QCOMPARE(c.p->tampil().size(), 5);
        c.p->kolomCari()->setText(QStringLiteral("santo BUD"));
        QCOMPARE(c.nama(), QStringList{QStringLiteral("Budi Santoso")});
        c.p->kolomCari()->setText(QStringLiteral("bud"));
        QCOMPARE(c.nama(), (QStringList{QStringLiteral("Budi Santoso"), QStringLiteral("Santi Budiman")}));
        QCOMPARE(c.p->teksJumlah(), QStringLiteral("2 data"));
        c.p->kolomCari()->setText(QStringLiteral("zzz"));
        QVERIFY(c.p->tampil().isEmpty());
        QCOMPARE(c.p->teksJumlah(), QStringLiteral("0 data"));
        // An empty result puts up a placeholder widget named "kosong" instead of leaving a blank
        // list.
        QVERIFY(c.p->findChild<QWidget *>(QStringLiteral("kosong")));
        QVERIFY(c.p->grup().isEmpty()); // no groupOf: no chips
    }

    void groupChipsOrder_data()
    {
        QTest::addColumn<bool>("adaGroups");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("chip");
        // Gamma and Alpha follow the loaded list. Kosong has no record and is dropped. Beta is
        // used by Siti but not listed, so it comes last.
        QTest::newRow("groups list first, others after, unknown dropped")
            << true << QStringList{QStringLiteral("Gamma"), QStringLiteral("Kosong"), QStringLiteral("Alpha")}
            << QStringList{QStringLiteral("Gamma"), QStringLiteral("Alpha"), QStringLiteral("Beta")};
        QTest::newRow("failed groups: order of first appearance")
            << false << QStringList{}
            << QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")};
    }
    void groupChipsOrder()
    {
        QFETCH(bool, adaGroups);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, chip);
        // The nullopt of the second row selects the failing group loader, so the chips then have
        // to come from the records alone: Alpha, Beta, Gamma. Andi's empty group adds none in
        // either row.
        Cari c(orang(), true, adaGroups ? std::optional<QStringList>(groups) : std::nullopt);
        QTRY_COMPARE(c.p->grup(), chip);
        // "Semua grup" plus one chip per group
        QTRY_COMPARE(c.p->findChildren<ChipPil *>(QStringLiteral("chipGrup")).size(), chip.size() + 1);
    }

    void groupAndQueryBothApply()
    {
        // The group list loads well but is empty, so Alpha is known only from the records.
        Cari c(orang(), true, QStringList{});
        c.p->pilihGrup(QStringLiteral("Alpha"));
        QCOMPARE(c.nama(), (QStringList{QStringLiteral("Budi Santoso"), QStringLiteral("Rina")}));
        c.p->kolomCari()->setText(QStringLiteral("rin"));
        QCOMPARE(c.nama(), QStringList{QStringLiteral("Rina")});
        // tapping the chip of the selected group keeps it; "Semua grup" clears it
        const QList<ChipPil *> chips = c.p->findChildren<ChipPil *>(QStringLiteral("chipGrup"));
        for (ChipPil *k : chips)
            if (k->label() == QStringLiteral("Semua grup"))
                k->klik();
        QVERIFY(!c.p->grupDipilih());
        // Clearing the group leaves the search text in force: "rin" still matches Rina alone among
        // all five records.
        QCOMPARE(c.nama(), QStringList{QStringLiteral("Rina")});
    }

    void noChipsWhenEveryGroupEmpty()
    {
        QList<Orang> l = orang();
        for (Orang &o : l)
            o.grup.clear();
        // Alpha is in the group list, but no record carries it any more. With no group left in
        // use, the "Semua grup" chip is left out as well.
        Cari c(l, true, QStringList{QStringLiteral("Alpha")});
        QVERIFY(c.p->grup().isEmpty());
        QVERIFY(c.p->findChildren<ChipPil *>(QStringLiteral("chipGrup")).isEmpty());
    }

    void tapRowChoosesRecord()
    {
        Cari c(orang(), false);
        c.p->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.p.get()));
        c.p->kolomCari()->setText(QStringLiteral("siti"));
        QSignalSpy spy(c.p.get(), &PickerCari::dipilih);
        const QList<QWidget *> b = c.p->baris();
        QCOMPARE(b.size(), 1);
        QTest::mouseClick(b.first(), Qt::LeftButton, {}, b.first()->rect().center());
        QCOMPARE(spy.size(), 1);
        // The signal carries the index in the loaded list, not the position on screen: Siti is the
        // first and only visible row here, yet her index is 1.
        QCOMPARE(spy.first().first().toInt(), 1);
    }

    // Enter takes the record only when the search leaves exactly one.
    void enterTakesOnlyMatch_data()
    {
        QTest::addColumn<QString>("kata");
        QTest::addColumn<int>("dipilih"); // -1: nothing chosen
        QTest::newRow("one match") << QStringLiteral("siti") << 1;
        QTest::newRow("two matches") << QStringLiteral("bud") << -1;
        QTest::newRow("no match") << QStringLiteral("zzz") << -1;
    }
    void enterTakesOnlyMatch()
    {
        QFETCH(QString, kata);
        QFETCH(int, dipilih);
        Cari c(orang(), false);
        QSignalSpy spy(c.p.get(), &PickerCari::dipilih);
        c.p->kolomCari()->setText(kata);
        QTest::keyClick(c.p->kolomCari(), Qt::Key_Return);
        // Checks the count as well as the index, so an Enter that chose the record twice would
        // fail too.
        QCOMPARE(spy.size(), dipilih < 0 ? 0 : 1);
        if (dipilih >= 0)
            QCOMPARE(spy.first().first().toInt(), dipilih);
    }

    void failedLoadShowsErrorAndRetries()
    {
        // The last argument makes the first load fail, the one that runs while the picker is being
        // built.
        Cari c(orang(), false, std::nullopt, true);
        QVERIFY(c.p->gagal());
        // After a failed load the count stays blank; "0 data" is what a search without matches
        // shows.
        QCOMPARE(c.p->teksJumlah(), QString());
        QWidget *galat = c.p->findChild<QWidget *>(QStringLiteral("galatMuat"));
        QVERIFY(galat);
        bool adaPesan = false;
        for (TeksTema *t : galat->findChildren<TeksTema *>())
            adaPesan |= t->teks() == QStringLiteral("Server tidak menjawab");
        QVERIFY(adaPesan);
        auto *coba = galat->findChild<Tombol *>(QStringLiteral("cobaLagi"));
        QVERIFY(coba);
        coba->klik();
        // One load from the constructor and one from the retry. The second succeeds because the
        // loader cleared gagalSekali during the first.
        QCOMPARE(c.panggil, 2);
        QVERIFY(c.p->termuat());
        QCOMPARE(c.p->tampil().size(), 5);
    }

    void showSearchPickerGivesChosenRecord()
    {
        QWidget w;
        w.resize(1000, 760);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QList<Orang> daftar = orang();
        // The outer optional tells whether the picker has ended, the inner one whether it gave a
        // record; a single level could not tell "still open" from "closed without a choice".
        std::optional<std::optional<Orang>> hasil;
        // The captures of a coroutine lambda live in the lambda object, not in the coroutine
        // frame, so `jalan` needs a name and has to outlive `tugas`.
        auto jalan = [&]() -> QCoro::Task<void> {
            QCoro::Task<std::optional<Orang>> t = showSearchPicker<Orang>(
                &w, QStringLiteral("Pilih"), QStringLiteral("Griya"), QStringLiteral("Cari"),
                [daftar] { return muatOrang(daftar); }, [](const Orang &o) { return o.nama; },
                [](QWidget *, const Orang &o) -> QWidget * { return new TeksTema(o.nama); });
            hasil = co_await std::move(t);
        };
        QCoro::Task<void> tugas = jalan();
        PickerCari *p = nullptr;
        QTRY_VERIFY((p = w.findChild<PickerCari *>()) != nullptr);
        p->kolomCari()->setText(QStringLiteral("rina"));
        QTRY_COMPARE(p->baris().size(), 1);
        QWidget *b = p->baris().first();
        // The row can exist before it is shown, and the mouse click needs a visible target.
        QTRY_VERIFY(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QTRY_VERIFY(hasil.has_value());
        QVERIFY(hasil->has_value());
        QCOMPARE((*hasil)->nama, QStringLiteral("Rina"));
    }

    // The search field takes the cursor when a picker opens in a wide window, not in a narrow
    // one; the window decides, not the picker's own smaller surface.
    void searchFieldTakesCursorInWideWindow_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<int>("lebar");
        QTest::addColumn<bool>("fokus");
        QTest::newRow("search picker, wide") << QStringLiteral("cari") << 1000 << true;
        QTest::newRow("search picker, narrow") << QStringLiteral("cari") << 600 << false;
        QTest::newRow("unit picker, wide") << QStringLiteral("unit") << 1100 << true;
    }
    void searchFieldTakesCursorInWideWindow()
    {
        QFETCH(QString, jenis);
        QFETCH(int, lebar);
        QFETCH(bool, fokus);
        QWidget w;
        w.resize(lebar, 760);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Declared before `tugas`, so that it is still there whenever the task writes to it.
        std::optional<bool> dapat;
        std::optional<QCoro::Task<void>> tugas;
        if (jenis == u"cari") {
            QCoro::Task<std::optional<Orang>> t = showSearchPicker<Orang>(
                &w, QStringLiteral("Pilih Konsumen"), QStringLiteral("Griya"), QStringLiteral("Cari"),
                [daftar = orang()] { return muatOrang(daftar); }, [](const Orang &o) { return o.nama; },
                [](QWidget *, const Orang &o) -> QWidget * { return new TeksTema(o.nama); });
            tugas.emplace(tungguPilihan(std::move(t), &dapat));
        } else {
            Proyek pr;
            pr.id = QStringLiteral("P1");
            QCoro::Task<std::optional<Unit>> t = showUnitPicker(
                &w, {}, [u = unitUji()] { return muatUnit(u); }, [] { return muatTag({}); }, pr);
            tugas.emplace(tungguPilihan(std::move(t), &dapat));
        }
        PickerCari *cari = nullptr;
        PickerUnit *unit = nullptr;
        // Only one kind of picker is open. When the search picker is found, the second lookup is
        // skipped and `unit` stays null, so `cari` alone tells the two apart below.
        QTRY_VERIFY((cari = w.findChild<PickerCari *>()) || (unit = w.findChild<PickerUnit *>()));
        QLineEdit *kolom = cari ? cari->kolomCari() : unit->kolomCari();
        QTRY_VERIFY(cari ? cari->termuat() : unit->termuat());
        if (fokus) {
            // Asks the window for its own focus widget, which does not need the window to be the
            // active one on the desktop.
            QTRY_COMPARE(w.focusWidget(), kolom);
        } else {
            bool lewat = false; // a turn of the event loop after the picker's own
            // "Does not take the focus" cannot be polled, since it would already hold before the
            // picker had its turn. The timer lets the event loop run once more before the check.
            QTimer::singleShot(0, &w, [&lewat] { lewat = true; });
            QTRY_VERIFY(lewat);
            QVERIFY(w.focusWidget() != kolom);
        }
        // Closes the picker as a cancel would, so that the task ends with nothing chosen while the
        // locals it writes to still exist.
        if (cari)
            Q_EMIT cari->tutup();
        else
            Q_EMIT unit->tutup();
        QTRY_VERIFY(dapat.has_value());
        QVERIFY(!*dapat);
    }

    void unitsOfProjectSortedByClusterAndBlock()
    {
        auto p = pickerUnit();
        QVERIFY(p->termuat());
        // other projects left out; "A 10" before "A 2" in plain character order
        QCOMPARE(blok(p->unit()),
                 (QStringList{QStringLiteral("A 10"), QStringLiteral("A 2"), QStringLiteral("Cemara C-5")}));
        // The count covers the units of this project only: x9 of P2 is not in the 3.
        QCOMPARE(p->subjudul(), QStringLiteral("Griya Asri · 3 unit tersedia"));
        QCOMPARE(p->teksKaki(), QStringLiteral("Menampilkan 3 dari 3 unit"));
        // The filters are reached by number: 0 cluster, 1 type, 2 subcategory, 3 tag. Entry 0 of
        // the lists checked here is "Semua".
        QCOMPARE(opsi(p->filter(0)),
                 (QStringList{QStringLiteral("Semua"), QStringLiteral("A"), QStringLiteral("Cemara")}));
        // Only u2 has a subcategory; the empty ones of the other units add no entry.
        QCOMPARE(opsi(p->filter(2)), (QStringList{QStringLiteral("Semua"), QStringLiteral("Subsidi")}));
        // tags in the tags loader's order, with the titles the units carry
        QCOMPARE(opsi(p->filter(3)),
                 (QStringList{QStringLiteral("Semua"), QStringLiteral("Depan taman"), QStringLiteral("Hoek")}));
    }

    void unitFiltersFollowFootNotHead()
    {
        auto p = pickerUnit();
        p->filter(3)->setCurrentIndex(2); // Hoek
        QCOMPARE(blok(p->tampil()), (QStringList{QStringLiteral("A 10"), QStringLiteral("Cemara C-5")}));
        p->filter(1)->setCurrentIndex(p->filter(1)->findText(QStringLiteral("45")));
        // The words may match different fields: "cem" is in the cluster Cemara and "45" is the
        // type. A 10 also has type 45 and the Hoek tag, so it is the search that removes it.
        p->kolomCari()->setText(QStringLiteral("  cem 45 "));
        QCOMPARE(blok(p->tampil()), QStringList{QStringLiteral("Cemara C-5")});
        QCOMPARE(p->teksKaki(), QStringLiteral("Menampilkan 1 dari 3 unit"));
        // The head keeps telling how many units the project has, while the foot follows the
        // filters.
        QCOMPARE(p->subjudul(), QStringLiteral("Griya Asri · 3 unit tersedia"));
        p->kolomCari()->setText(QStringLiteral("tidak ada"));
        QVERIFY(p->findChild<QWidget *>(QStringLiteral("kosong")));
    }

    // A filter picked with the mouse, the keyboard or the wheel (with the focus) narrows the list;
    // a wheel turn over a filter without the focus changes nothing.
    void unitFilterEveryWay_data()
    {
        QTest::addColumn<int>("cara");
        for (const uji::CaraPilih c : {uji::CaraPilih::mouse, uji::CaraPilih::keyboard, uji::CaraPilih::wheel})
            QTest::newRow(qPrintable(uji::namaCara(c))) << int(c);
    }
    void unitFilterEveryWay()
    {
        QFETCH(int, cara);
        auto p = pickerUnit();
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        QTRY_VERIFY(p->termuat());
        QComboBox *tag = p->filter(3);
        // Tried before the real pick, while the filter still stands on "Semua"; the 3 units in the
        // next check show that the wheel turn narrowed nothing.
        QVERIFY(uji::gulirTanpaFokus(tag));
        QCOMPARE(p->tampil().size(), 3);
        QVERIFY(uji::pilihKombo(tag, 2, uji::CaraPilih(cara))); // Hoek
        QCOMPARE(blok(p->tampil()), (QStringList{QStringLiteral("A 10"), QStringLiteral("Cemara C-5")}));
    }

    // Every title of the header band stands over its column of the rows, also with a list long
    // enough to scroll; the filters open the program's menu.
    void headerOverColumns()
    {
        QWidget jendela;
        jendela.resize(1020, 680);
        QList<Unit> u;
        // 24 rows are more than the 680 px window can show, so the list needs its scroll bar,
        // which must not push the columns away from their titles. Every other unit has a
        // subcategory, so filled and empty cells both occur.
        for (int i = 0; i < 24; ++i)
            u.append(unit(QStringLiteral("u") + QString::number(i), QStringLiteral("P1"), QStringLiteral("A"),
                          QString::number(i), QStringLiteral("36"), i % 2 ? QStringLiteral("Hook") : QString()));
        Proyek pr;
        pr.id = QStringLiteral("P1");
        pr.nama = QStringLiteral("Griya Asri");
        auto *p = new PickerUnit(
            pr, {}, [u] { return muatUnit(u); }, [] { return muatTag({}); }, &jendela);
        p->setGeometry(jendela.rect());
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        QTRY_VERIFY(p->termuat());
        QTRY_COMPARE(p->baris().size(), 24);
        const QWidget *baris = p->baris().first();
        const QScrollArea *area = nullptr;
        // Climbs from the row to the scroll area around it, so that the check below looks at the
        // bar that moves the rows and not at some other one.
        for (QWidget *w = baris->parentWidget(); w && !area; w = w->parentWidget())
            area = qobject_cast<QScrollArea *>(w);
        QVERIFY(area && area->verticalScrollBar()->maximum() > 0);
        // The titles and a row's cells of the cluster, type, area and price columns.
        const auto teksDi = [](const QWidget *akar, const QString &teks) -> TeksTema * {
            for (TeksTema *t : akar->findChildren<TeksTema *>())
                if (t->teks() == teks)
                    return t;
            return nullptr;
        };
        const QList<QPair<QString, QString>> kolom{{QStringLiteral("CLUSTER"), QStringLiteral("A")},
                                                   {QStringLiteral("TIPE"), QStringLiteral("36")},
                                                   {QStringLiteral("LB/LT"), QStringLiteral("36/72")},
                                                   {QStringLiteral("HARGA"), rupiah(350000000)}};
        for (const auto &[label, isi] : kolom) {
            TeksTema *judul = teksDi(p, label);
            TeksTema *sel = teksDi(baris, isi);
            QVERIFY2(judul && sel, qPrintable(label));
            // Title and cell have different parents, so both corners are first mapped to the
            // picker's coordinates; their own x values could not be compared.
            QCOMPARE(judul->mapTo(p, QPoint(0, 0)).x(), sel->mapTo(p, QPoint(0, 0)).x());
            QCOMPARE(judul->width(), sel->width());
        }
        QComboBox *cluster = p->filter(0);
        cluster->showPopup();
        MenuPil *m = MenuPil::terbuka(p);
        QVERIFY(m);
        QCOMPARE(m->entri().size(), cluster->count());
        // The menu entries are keyed by their index in the combo box, written as text: "0" is
        // Semua and "1" is cluster A.
        QVERIFY(m->pilih(QStringLiteral("1")));
        QCOMPARE(cluster->currentText(), QStringLiteral("A"));
    }

    void takenUnitVisibleButNotTappable()
    {
        // Marks u1 as used by sale 2. The rows are sorted A 10 (u2), A 2 (u1), Cemara C-5 (u3), so
        // the taken unit is the second row and the first one is free.
        auto p = pickerUnit({{QStringLiteral("u1"), 2}});
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        QSignalSpy spy(p.get(), &PickerUnit::dipilih);
        const QList<QWidget *> b = p->baris();
        QCOMPARE(b.size(), 3);
        QWidget *diambil = b[1]; // A 2 is u1
        QVERIFY(!diambil->isEnabled());
        bool tanda = false;
        for (TeksTema *t : diambil->findChildren<TeksTema *>())
            tanda |= t->teks() == QStringLiteral("Dipilih di Penjualan 2");
        QVERIFY(tanda);
        QTest::mouseClick(diambil, Qt::LeftButton, {}, diambil->rect().center());
        QCOMPARE(spy.size(), 0);
        // A click on a free row in the same list shows that the silence before came from the taken
        // row and not from clicks failing to arrive.
        QTest::mouseClick(b[0], Qt::LeftButton, {}, b[0]->rect().center());
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().value<Unit>().id, QStringLiteral("u2"));
        // A taken unit still counts as shown, in both numbers of the foot.
        QCOMPARE(p->teksKaki(), QStringLiteral("Menampilkan 3 dari 3 unit"));
    }

    // A drop-down or a picker still open when the page that opened it goes: it closes, and a
    // late choice, retry or search calls none of the page's callbacks (which reach an object
    // freed with the page, so a call would also be caught by the address sanitizer).
    // A menu that has closed chooses nothing, also when asked from code.
    void menuTertutupTidakMemilih()
    {
        QWidget w;
        w.resize(600, 400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *jangkar = new QWidget(&w);
        jangkar->setGeometry(20, 20, 120, 30);
        jangkar->show();
        int panggilan = 0;
        QPointer<MenuPil> m = MenuPil::buka(jangkar, {EntriMenu::item(QStringLiteral("a"), QStringLiteral("A"))},
                                            [&panggilan](const QString &) { ++panggilan; });
        QVERIFY(m);
        m->tutup();
        // tutup() closes the menu, but the object lives on until the event loop deletes it. In
        // that gap pilih() has to return false and leave the callback alone; the QPointer turns
        // null once the object is gone.
        QVERIFY(m);
        QVERIFY(!m->pilih(QStringLiteral("a")));
        QCOMPARE(panggilan, 0);
        QTRY_VERIFY(!m);
    }

    void popupForgetsPageThatWent_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::newRow("drop-down menu") << QStringLiteral("menu");
        QTest::newRow("search picker") << QStringLiteral("cari");
        QTest::newRow("unit picker") << QStringLiteral("unit");
    }
    void popupForgetsPageThatWent()
    {
        QFETCH(QString, jenis);
        QWidget w;
        w.resize(1100, 760);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *halaman = new QWidget(&w);
        halaman->setGeometry(w.rect());
        auto *jangkar = new QWidget(halaman);
        jangkar->setGeometry(20, 20, 240, 40);
        halaman->show();
        // Belongs to the page and dies with it, so sentuh stands for a page callback that uses the
        // page's own data: it may run while the page exists and must not run afterwards.
        auto *milikHalaman = new QObject(halaman);
        int panggilan = 0;
        auto sentuh = [milikHalaman, &panggilan] {
            ++panggilan;
            milikHalaman->setObjectName(QStringLiteral("dipakai"));
        };

        if (jenis == u"menu") {
            QPointer<MenuPil> m = MenuPil::buka(jangkar, {EntriMenu::item(QStringLiteral("a"), QStringLiteral("A"))},
                                                [sentuh](const QString &) { sentuh(); });
            QVERIFY(m && MenuPil::terbuka(&w) == m);
            delete halaman;
            // The menu no longer counts as open as soon as the page is deleted, even though its
            // object remains for a moment.
            QVERIFY(!MenuPil::terbuka(&w));
            QVERIFY(m); // still there until the event loop runs
            m->pilih(QStringLiteral("a"));
            QCOMPARE(panggilan, 0);
            QTRY_VERIFY(!m);
            return;
        }

        std::optional<bool> dapat; // whether the picker gave a record
        std::optional<QCoro::Task<void>> tugas;
        if (jenis == u"cari") {
            QCoro::Task<std::optional<Orang>> t = showSearchPicker<Orang>(
                jangkar, QStringLiteral("Pilih"), QStringLiteral("Griya"), QStringLiteral("Cari"),
                [daftar = orang(), sentuh] {
                    sentuh();
                    return muatOrang(daftar);
                },
                [sentuh](const Orang &o) {
                    sentuh();
                    return o.nama;
                },
                [](QWidget *, const Orang &o) -> QWidget * { return new TeksTema(o.nama); });
            tugas.emplace(tungguPilihan(std::move(t), &dapat));
        } else {
            Proyek pr;
            pr.id = QStringLiteral("P1");
            QCoro::Task<std::optional<Unit>> t = showUnitPicker(
                jangkar, {},
                [u = unitUji(), sentuh] {
                    sentuh();
                    return muatUnit(u);
                },
                [sentuh] {
                    sentuh();
                    return muatTag({});
                },
                pr);
            tugas.emplace(tungguPilihan(std::move(t), &dapat));
        }
        QPointer<QWidget> isi;
        QTRY_VERIFY((isi = jenis == u"cari" ? static_cast<QWidget *>(w.findChild<PickerCari *>())
                                            : w.findChild<PickerUnit *>()) != nullptr);
        QTRY_VERIFY(panggilan > 0); // loaded through the page's callbacks
        // Starts the count again, so that the final check sees only calls made after the page has
        // gone.
        panggilan = 0;
        delete halaman;
        // The picker was opened from a widget of the page but is not deleted together with it, so
        // it can still receive the late calls below.
        QVERIFY(isi);
        if (auto *c = qobject_cast<PickerCari *>(isi.data())) {
            // A retry would run the page's loader, and new search text would ask the page for the
            // text of the records; both have to stop inside the picker.
            c->cobaLagi();
            c->kolomCari()->setText(QStringLiteral("rina"));
        } else if (auto *p = qobject_cast<PickerUnit *>(isi.data())) {
            p->cobaLagi();
        }
        // Whoever awaits the picker must still get an answer after the page has gone: the task
        // ends with no record instead of waiting for ever.
        QTRY_VERIFY(dapat.has_value());
        QVERIFY(!*dapat); // closed without a choice
        QTRY_VERIFY(!isi);
        QCOMPARE(panggilan, 0);
    }
};

QTEST_MAIN(PickersTest)
#include "pickers_test.moc"
