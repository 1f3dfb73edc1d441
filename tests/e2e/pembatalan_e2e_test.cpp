// Cancellations end to end: the real client against the real sandbox process, from the list and
// the candidates of Taman Sentosa to a cancelled booking and a cancelled contract, with what
// they change elsewhere (the booking and contract lists, the open units, the activity log), an
// edit, Kavera's refusals and a save that Kavera holds.
#include <QObject>
#include <QSet>
#include <QTest>

#include <algorithm>

#include "lingkungan_sandbox.h"
#include "models/booking.h"
#include "models/kontrak.h"
#include "models/master.h"
#include "models/pembatalan.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/log_aktivitas.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// The project the saves here go to. daftar() expects 22 cancellations in it, batalBooking() 23 and
// batalKontrak() 24, so a save added ahead of one of these slots shifts the later counts.
const QString kProyek = QStringLiteral("14");

// Keeps the list's order and its duplicates, which lets daftar() compare the number of distinct
// values with the number of rows.
QStringList nomor(const QList<PembatalanPenjualan> &daftar)
{
    QStringList n;
    for (const PembatalanPenjualan &p : daftar)
        n << p.s("uc_no");
    return n;
}

// "B:<book_id>" for a booking and "K:<arkon_id>" for a contract, in the list's order.
QStringList kunciCalon(const QList<CalonBatal> &daftar)
{
    QStringList n;
    // A contract's candidate carries the id of its booking too (contract 81006 has bookId 70006),
    // so the kind has to decide which of the two ids stands for the row.
    for (const CalonBatal &c : daftar)
        n << c.jenis + u':' + (c.jenis == u"K" ? c.arkonId : c.bookId);
    return n;
}

// Returns a pointer into `daftar`, or nullptr when no candidate matches. The pointer is good only
// while that list lives, so a caller that passes a temporary list has to copy the candidate within
// the same statement.
const CalonBatal *cariCalon(const QList<CalonBatal> &daftar, const QString &jenis, const QString &id)
{
    const auto it = std::find_if(daftar.begin(), daftar.end(), [&](const CalonBatal &c) {
        return c.jenis == jenis && (jenis == u"K" ? c.arkonId : c.bookId) == id;
    });
    return it == daftar.end() ? nullptr : &*it;
}

// The number must match exactly, letter case and blanks included. Like cariCalon() it points into
// the given list, which therefore has to be a named variable when the row is used further down.
const PembatalanPenjualan *cariBatal(const QList<PembatalanPenjualan> &daftar, const QString &ucNo)
{
    const auto it =
        std::find_if(daftar.begin(), daftar.end(), [&](const PembatalanPenjualan &p) { return p.s("uc_no") == ucNo; });
    return it == daftar.end() ? nullptr : &*it;
}

bool siap(const QList<BookingSiapKontrak> &daftar, const QString &bookId)
{
    return std::any_of(daftar.begin(), daftar.end(), [&](const BookingSiapKontrak &b) { return b.id() == bookId; });
}

bool unitTerbuka(const QList<Unit> &daftar, const QString &unitId)
{
    return std::any_of(daftar.begin(), daftar.end(), [&](const Unit &u) { return u.id == unitId; });
}

QString statusBooking(const QList<BookingRingkas> &daftar, const QString &bookId)
{
    const auto it = std::find_if(daftar.begin(), daftar.end(), [&](const BookingRingkas &b) { return b.id == bookId; });
    return it == daftar.end() ? QStringLiteral("<none>") : it->statusLabel;
}

// The activity detail the form writes: number · kind and sale number · customer (block).
QString detailLog(const QString &ucNo, const CalonBatal &c)
{
    // For booking 70007 this ends in " · Booking BK/TSN/0002 · Fitri Rahmadani (D-01)". The tests
    // hand the text to the save and later look for the same text in the log, so both sides have to
    // be built here.
    return ucNo + QStringLiteral(" · ") + (c.jenis == u"K" ? QStringLiteral("Kontrak ") : QStringLiteral("Booking ")) +
           c.nomor + QStringLiteral(" · ") + c.konsumen + QStringLiteral(" (") + c.blok + u')';
}

} // namespace

// Qt Test runs the slots in the order they are declared, and here they share one sandbox whose
// data changes as they go. batalBooking() uses up booking 70007, batalKontrak() contract 81006 and
// ditahan() booking 70020; ubah() and the last row of ditolak() need the cancelled booking. Moving
// a slot or running it alone changes what it finds.
class PembatalanE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> data;
    UserSession sesi;
    std::shared_ptr<KaveraApi> api;
    // Read once in initTestCase(), so the date sent with the saves and the month in the expected
    // numbers agree throughout the run.
    QDate hari;

    // The number of the cancellation made by batalBooking(), edited by ubah().
    QString nomorBooking;

    // Reads the day's log again on each attempt, because the entry may arrive after the save has
    // been answered. Action, detail and project must all match in one entry; a right text under
    // another project does not count.
    bool adaLog(const QString &aksi, const QString &detail)
    {
        return tungguSampai([&] {
            const QList<EntriLog> log = tunggu(LogAktivitas::ambil(sesi, hari, hari));
            return std::any_of(log.begin(), log.end(), [&](const EntriLog &e) {
                return e.aksi == aksi && e.detail == detail && e.proyek == kProyek;
            });
        });
    }

    // Fills in what the new cancellations of these tests have in common. The received amounts,
    // principal then deposits, come before the two deductions in the same order; all four are
    // plain amounts, so swapping them would still compile.
    FormBody body(const CalonBatal &c, const QString &no, const DetailBatal &d, qint64 potongan,
                  qint64 potonganTitipan = 0, const QString &kategori = QStringLiteral("Mengundurkan Diri"))
    {
        // The empty first argument asks for a new record. ubah() passes the id of an existing one
        // in that place and therefore calls bodyPembatalan() itself.
        return bodyPembatalan(QString(), no, hari, c.jenis, c.bookId, c.arkonId, kategori,
                              QStringLiteral("Konsumen mengundurkan diri"), kProyek, d.pokok(), d.titipan(), potongan,
                              potonganTitipan);
    }

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase() makes Qt Test skip the slots that follow, so none of
        // them runs against a sandbox that did not start.
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        data = std::make_unique<uji::FolderDataUji>();
        sesi = masuk("penjualan");
        api = std::make_shared<KaveraApi>(sesi);
        hari = QDate::currentDate();
    }

    // The whole list of the project (more than one page of Kavera's), newest first and the
    // undated one last; the recap's read of the same list in answer order; one by id.
    void daftar()
    {
        const QList<PembatalanPenjualan> semua = tunggu(api->fetchDaftarPembatalan(kProyek));
        // Kavera hands out 20 rows a page, so a read that stopped after the first page would give
        // 20 here.
        QCOMPARE(semua.size(), 22);
        QCOMPARE(semua.first().s("uc_no"), QStringLiteral("BTL/TSN/0022"));
        QCOMPARE(semua.last().s("uc_no"), QStringLiteral("BTL/TSN/0009"));
        QVERIFY(!semua.last().t("uc_tgl"));
        // Stops one short of the end because the last row has no date to dereference: with 22
        // rows, i runs from 1 to 20 and the last pair compared is rows 19 and 20.
        for (int i = 1; i + 1 < semua.size(); ++i)
            QVERIFY2(*semua.at(i - 1).t("uc_tgl") >= *semua.at(i).t("uc_tgl"), qPrintable(semua.at(i).s("uc_no")));
        const QStringList n = nomor(semua);
        // The right count alone could hide a row read twice and another one missed between two
        // pages; 22 distinct numbers rule that out.
        QCOMPARE(QSet<QString>(n.begin(), n.end()).size(), 22);

        // A contract's cancellation with its deductions and what it returns.
        const PembatalanPenjualan *kontrak = cariBatal(semua, QStringLiteral("BTL/TSN/0021"));
        QVERIFY(kontrak);
        QCOMPARE(kontrak->jenis(), QStringLiteral("K"));
        QCOMPARE(kontrak->s("no_reff"), QStringLiteral("KTR/TSN/0001"));
        QCOMPARE(kontrak->diterima(), qint64(12'000'000));
        QCOMPARE(kontrak->potongan(), qint64(3'000'000));
        QCOMPARE(kontrak->dikembalikan(), qint64(9'000'000));
        // Deductions from the deposits too.
        const PembatalanPenjualan *titipan = cariBatal(semua, QStringLiteral("BTL/TSN/0016"));
        QVERIFY(titipan);
        QCOMPARE(titipan->diterimaTitipan(), qint64(6'000'000));
        // The principal of 3,000,000 is deducted in full and the deposits of 6,000,000 lose
        // 1,000,000, which leaves 5,000,000 to return.
        QCOMPARE(titipan->dikembalikan(), qint64(3'000'000 - 3'000'000 + 6'000'000 - 1'000'000));
        // contains() is case-sensitive here, so the search text has to hold the word in small
        // letters although the category is spelt "Wanprestasi".
        QVERIFY(titipan->teksCari().contains(QStringLiteral("wanprestasi")));

        const QList<Pembatalan> rekap = tunggu(api->fetchPembatalan(kProyek));
        QCOMPARE(rekap.size(), 22);
        QCOMPARE(rekap.first().id(), QStringLiteral("85001"));
        QCOMPARE(std::count_if(rekap.begin(), rekap.end(), [](const Pembatalan &p) { return p.peralihan(); }), 3);
        // A project without cancellations gives an empty list, not an exception.
        QCOMPARE(tunggu(api->fetchDaftarPembatalan(QStringLiteral("20"))).size(), 0);

        const PembatalanPenjualan satu = tunggu(api->fetchPembatalanById(kontrak->id()));
        QCOMPARE(satu.s("uc_no"), QStringLiteral("BTL/TSN/0021"));
        QCOMPARE(satu.dikembalikan(), kontrak->dikembalikan());
        QCOMPARE(satu.s("cus_nm"), kontrak->s("cus_nm"));
        // The read has to throw. If it returns, QFAIL ends the slot as failed, and the catch below
        // does not swallow that because it takes only ApiException.
        try {
            tunggu(api->fetchPembatalanById(QStringLiteral("1")));
            QFAIL("an unknown cancellation was read");
        } catch (const ApiException &e) {
            QVERIFY2(e.message.startsWith(QStringLiteral("Data pembatalan tidak ditemukan")), qPrintable(e.message));
        }
    }

    // The categories as Kavera lists them, trimmed and without the empty one; the number of a
    // new cancellation per month.
    void kategoriDanNomor()
    {
        // The comparison is ordered: the client keeps the order of Kavera's answer and does not
        // sort the categories.
        QCOMPARE(tunggu(api->fetchKategoriBatal()),
                 (QStringList{"Mengundurkan Diri", "Ganti Unit", "KPR Ditolak Bank", "Wanprestasi", "Kendala Keuangan",
                              "Pindah Domisili", "Lain-lain"}));
        // In March 2025 this would be BTL/TSN/2503/0001. The 22 existing cancellations do not
        // raise the count, but a save of this month does, so this slot has to run before
        // batalBooking().
        QCOMPARE(tunggu(api->fetchNomorBatal(kProyek, hari)),
                 QStringLiteral("BTL/TSN/%1/0001").arg(hari.toString(QStringLiteral("yyMM"))));
        // addMonths() moves a day that does not exist to the end of the month (31 March becomes
        // the last of February), so the result is in the previous month on every day of the year.
        // In January the year part of the number changes with it.
        const QDate lalu = hari.addMonths(-1);
        QCOMPARE(tunggu(api->fetchNomorBatal(QStringLiteral("11"), lalu)),
                 QStringLiteral("BTL/GAR/%1/0001").arg(lalu.toString(QStringLiteral("yyMM"))));
    }

    // The live bookings, then the contracts that are standing, not moved and not signed; and
    // the money Kavera counts as received for each kind.
    void calonDanDana()
    {
        const QList<CalonBatal> calon = tunggu(api->fetchCalonBatal(kProyek));
        // The state before any save: the later slots expect this same list with the sales they
        // cancelled taken out.
        QCOMPARE(kunciCalon(calon), (QStringList{"B:70007", "B:70020", "K:81005", "K:81006"}));
        const CalonBatal *booking = cariCalon(calon, QStringLiteral("B"), QStringLiteral("70007"));
        QCOMPARE(booking->nomor, QStringLiteral("BK/TSN/0002"));
        QCOMPARE(booking->arkonId, QString());
        QCOMPARE(booking->konsumen, QStringLiteral("Fitri Rahmadani"));
        QCOMPARE(booking->blok, QStringLiteral("D-01"));
        QCOMPARE(booking->cluster, QStringLiteral("TERATAI"));
        QVERIFY(booking->tanggal);
        // The expected date is counted back from today, so the sandbox's booking dates have to
        // move with the calendar.
        QCOMPARE(booking->tanggal->date(), hari.addDays(-9));
        const CalonBatal *kontrak = cariCalon(calon, QStringLiteral("K"), QStringLiteral("81006"));
        QCOMPARE(kontrak->nomor, QStringLiteral("KTR/TSN/0004"));
        QCOMPARE(kontrak->bookId, QStringLiteral("70006"));
        QCOMPARE(kontrak->konsumen, QStringLiteral("Budi Santoso"));
        QCOMPARE(kontrak->blok, QStringLiteral("C-02"));

        const DetailBatal db = tunggu(api->fetchDetailBatal(*booking));
        QCOMPARE((QList<qint64>{db.nilaiPenjualan(), db.bookingFee(), db.angsuran(), db.titipan(), db.total()}),
                 (QList<qint64>{384'000'000, 3'000'000, 0, 0, 3'000'000}));
        QCOMPARE(db.pokok(), qint64(3'000'000));
        const DetailBatal dk = tunggu(api->fetchDetailBatal(*kontrak));
        // With no deposits, the principal and the total are both 3,000,000 + 17,250,000 =
        // 20,250,000. The sale value of 345,000,000 is the price, not money received, and enters
        // neither.
        QCOMPARE((QList<qint64>{dk.nilaiPenjualan(), dk.bookingFee(), dk.angsuran(), dk.titipan(), dk.total()}),
                 (QList<qint64>{345'000'000, 3'000'000, 17'250'000, 0, 20'250'000}));
        QCOMPARE(dk.pokok(), qint64(20'250'000));
        // A copy of a real booking with only its id replaced, so the unknown id is the one thing
        // that can make the read fail.
        CalonBatal tidakAda = *booking;
        tidakAda.bookId = QStringLiteral("79999");
        try {
            tunggu(api->fetchDetailBatal(tidakAda));
            QFAIL("an unknown sale was read");
        } catch (const ApiException &e) {
            QVERIFY2(e.message.contains(QStringLiteral("tidak ditemukan")), qPrintable(e.message));
        }
    }

    // A booking cancelled: Kavera's answer; the booking Batal in the booking list, neither a
    // candidate nor ready for a contract; its unit open again; the new row at the top of the
    // list; the activity entry with its project.
    void batalBooking()
    {
        // Copied by value: the fetched list is a temporary that is gone at the end of this
        // statement, and the pointer from cariCalon() goes with it.
        const CalonBatal c = *cariCalon(tunggu(api->fetchCalonBatal(kProyek)), QStringLiteral("B"), "70007");
        // Ready for a contract and its unit closed before the save: without these two checks, the
        // opposite results afterwards would not prove that the cancellation caused them.
        QVERIFY(siap(tunggu(api->fetchBookingSiapKontrak(kProyek)), QStringLiteral("70007")));
        QVERIFY(!unitTerbuka(tunggu(api->fetchUnitTersedia(kProyek)), QStringLiteral("5027")));
        const DetailBatal d = tunggu(api->fetchDetailBatal(c));
        // Kept in the member as well as sent, because ubah() finds the record again by this
        // number.
        nomorBooking = tunggu(api->fetchNomorBatal(kProyek, hari));

        const BookingResult r =
            tunggu(api->simpanPembatalan(body(c, nomorBooking, d, 1'000'000), detailLog(nomorBooking, c)));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        QCOMPARE(r.pesan, QStringLiteral("Data pembatalan berhasil disimpan"));

        QCOMPARE(statusBooking(tunggu(api->fetchBooking(kProyek)), QStringLiteral("70007")), QStringLiteral("Batal"));
        QCOMPARE(kunciCalon(tunggu(api->fetchCalonBatal(kProyek))), (QStringList{"B:70020", "K:81005", "K:81006"}));
        QVERIFY(!siap(tunggu(api->fetchBookingSiapKontrak(kProyek)), QStringLiteral("70007")));
        QVERIFY(unitTerbuka(tunggu(api->fetchUnitTersedia(kProyek)), QStringLiteral("5027")));

        const QList<PembatalanPenjualan> daftar = tunggu(api->fetchDaftarPembatalan(kProyek));
        QCOMPARE(daftar.size(), 23);
        const PembatalanPenjualan &baru = daftar.first();
        QCOMPARE(baru.s("uc_no"), nomorBooking);
        QCOMPARE(baru.t("uc_tgl")->date(), hari);
        QCOMPARE(baru.jenis(), QStringLiteral("B"));
        QCOMPARE(baru.bookId(), QStringLiteral("70007"));
        QCOMPARE(baru.s("no_reff"), QStringLiteral("BK/TSN/0002"));
        QCOMPARE(baru.s("uc_ket"), QStringLiteral("Mengundurkan Diri"));
        QCOMPARE(baru.diterima(), qint64(3'000'000));
        QCOMPARE(baru.potongan(), qint64(1'000'000));
        QCOMPARE(baru.diterimaTitipan(), qint64(0));
        QCOMPARE(baru.dikembalikan(), qint64(2'000'000));
        // The deduction as a percentage of what was received, stored as text: 1,000,000 of
        // 3,000,000 is a third, cut off after a fixed number of digits.
        QCOMPARE(baru.s("uc_pot"), QStringLiteral("33.333333333333"));
        QCOMPARE(baru.bookingFeeDiterima(), qint64(3'000'000));
        QCOMPARE(baru.nilaiPenjualan(), qint64(384'000'000));
        QCOMPARE(baru.s("usr_nm"), QStringLiteral("penjualan"));

        QVERIFY(adaLog(QStringLiteral("pembatalan"), detailLog(nomorBooking, c)));
        // The next proposal is one above.
        QCOMPARE(tunggu(api->fetchNomorBatal(kProyek, hari)), nomorBooking.left(nomorBooking.size() - 4) + u"0002");
    }

    // A contract cancelled: Batal in the contract list, its booking Batal too, its unit open
    // again, no longer a candidate.
    void batalKontrak()
    {
        const CalonBatal c = *cariCalon(tunggu(api->fetchCalonBatal(kProyek)), QStringLiteral("K"), "81006");
        QVERIFY(!unitTerbuka(tunggu(api->fetchUnitTersedia(kProyek)), QStringLiteral("5020")));
        const DetailBatal d = tunggu(api->fetchDetailBatal(c));
        const QString no = tunggu(api->fetchNomorBatal(kProyek, hari));
        // The zero for the deposits is written out only to reach the category parameter behind it.
        const BookingResult r = tunggu(
            api->simpanPembatalan(body(c, no, d, 5'000'000, 0, QStringLiteral("KPR Ditolak Bank")), detailLog(no, c)));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        QCOMPARE(r.pesan, QStringLiteral("Data pembatalan berhasil disimpan"));

        const QList<KontrakRingkas> kontrak = tunggu(api->fetchKontrak(kProyek));
        const auto k =
            std::find_if(kontrak.begin(), kontrak.end(), [](const KontrakRingkas &x) { return x.id() == u"81006"; });
        QVERIFY(k != kontrak.end());
        QCOMPARE(k->statusLabel(), QStringLiteral("Batal"));
        // The save was made for the contract, kind K; its booking 70006 has to follow without a
        // cancellation of its own.
        QCOMPARE(statusBooking(tunggu(api->fetchBooking(kProyek)), QStringLiteral("70006")), QStringLiteral("Batal"));
        QCOMPARE(kunciCalon(tunggu(api->fetchCalonBatal(kProyek))), (QStringList{"B:70020", "K:81005"}));
        QVERIFY(unitTerbuka(tunggu(api->fetchUnitTersedia(kProyek)), QStringLiteral("5020")));

        const QList<PembatalanPenjualan> daftar = tunggu(api->fetchDaftarPembatalan(kProyek));
        QCOMPARE(daftar.size(), 24);
        // Found by number and not taken from the top: the booking's cancellation carries the same
        // date, so this check does not rest on how equal dates are ordered.
        const PembatalanPenjualan *baru = cariBatal(daftar, no);
        QVERIFY(baru);
        QCOMPARE(baru->jenis(), QStringLiteral("K"));
        QCOMPARE(baru->arkonId(), QStringLiteral("81006"));
        QCOMPARE(baru->s("no_reff"), QStringLiteral("KTR/TSN/0004"));
        QCOMPARE(baru->diterima(), qint64(20'250'000));
        QCOMPARE(baru->potongan(), qint64(5'000'000));
        // 20,250,000 received less 5,000,000 deducted. The instalments checked below are the
        // received sum without the booking fee of 3,000,000.
        QCOMPARE(baru->dikembalikan(), qint64(15'250'000));
        QCOMPARE(baru->angsuranDiterima(), qint64(17'250'000));
        QVERIFY(adaLog(QStringLiteral("pembatalan"), detailLog(no, c)));
    }

    // The booking's cancellation changed: new category, reason and amounts on the same record;
    // the activity entry of an edit.
    void ubah()
    {
        const QList<PembatalanPenjualan> daftar = tunggu(api->fetchDaftarPembatalan(kProyek));
        const PembatalanPenjualan *lama = cariBatal(daftar, nomorBooking);
        QVERIFY(lama);
        const PembatalanPenjualan p = tunggu(api->fetchPembatalanById(lama->id()));
        // The sale of a stored cancellation is no longer among the candidates, so it is rebuilt
        // from the record itself.
        const CalonBatal c = CalonBatal::dariPembatalan(p);
        QCOMPARE(c.jenis, QStringLiteral("B"));
        QCOMPARE(c.nomor, QStringLiteral("BK/TSN/0002"));
        // The record's id turns the save into an edit. Number and received amounts are sent back
        // as they were read; the deduction rises to the full 3,000,000, which makes the percentage
        // 100 and the returned amount 0.
        const FormBody b = bodyPembatalan(p.id(), p.s("uc_no"), hari, c.jenis, c.bookId, c.arkonId,
                                          QStringLiteral("Kendala Keuangan"), QStringLiteral("Dana tidak mencukupi"),
                                          kProyek, p.diterima(), p.diterimaTitipan(), 3'000'000, 0);
        const BookingResult r = tunggu(api->simpanPembatalan(b, detailLog(p.s("uc_no"), c)));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        QCOMPARE(r.pesan, QStringLiteral("Data pembatalan berhasil diubah"));

        const PembatalanPenjualan baru = tunggu(api->fetchPembatalanById(p.id()));
        QCOMPARE(baru.s("uc_no"), nomorBooking);
        QCOMPARE(baru.s("uc_ket"), QStringLiteral("Kendala Keuangan"));
        QCOMPARE(baru.s("keterangan"), QStringLiteral("Dana tidak mencukupi"));
        QCOMPARE(baru.potongan(), qint64(3'000'000));
        QCOMPARE(baru.s("uc_pot"), QStringLiteral("100"));
        QCOMPARE(baru.dikembalikan(), qint64(0));
        QCOMPARE(baru.bookId(), QStringLiteral("70007"));
        // The same number of rows as before: the edit replaced the record and added none beside
        // it.
        QCOMPARE(tunggu(api->fetchDaftarPembatalan(kProyek)).size(), daftar.size());
        QVERIFY(adaLog(QStringLiteral("ubah_pembatalan"), detailLog(nomorBooking, c)));
    }

    // Refusals come back with Kavera's message; nothing is stored and the booking stays a
    // candidate.
    void ditolak_data()
    {
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<QString>("no");
        QTest::addColumn<qint64>("diterima");
        QTest::addColumn<qint64>("potongan");
        QTest::addColumn<QString>("pesan");
        const QString usul = QStringLiteral("<usul>");
        QTest::newRow("deduction above the funds")
            << "70020" << usul << qint64(0) << qint64(1) << "Potongan melebihi dana yang diterima.";
        // Small letters and surrounding blanks do not make the number a new one: it still counts
        // as BTL/TSN/0001, which is taken.
        QTest::newRow("used number, other case and blanks")
            << "70020"
            << " btl/tsn/0001 " << qint64(0) << qint64(0) << "Nomor pembatalan sudah digunakan.";
        // Nothing was paid for booking 70020, so received funds of 1,000,000 cannot be right even
        // with no deduction.
        QTest::newRow("funds above what was paid")
            << "70020" << usul << qint64(1'000'000) << qint64(0) << "Dana melebihi yang sudah dibayar konsumen.";
        // Relies on batalBooking() having run. The 3,000,000 is what was really paid for 70007, so
        // the amounts give no reason to refuse and the status must.
        QTest::newRow("booking cancelled already")
            << "70007" << usul << qint64(3'000'000) << qint64(0) << "Booking sudah berstatus Batal.";
    }
    void ditolak()
    {
        QFETCH(QString, bookId);
        QFETCH(QString, no);
        QFETCH(qint64, diterima);
        QFETCH(qint64, potongan);
        QFETCH(QString, pesan);
        if (no == u"<usul>")
            no = tunggu(api->fetchNomorBatal(kProyek, hari));
        const qsizetype sebelum = tunggu(api->fetchDaftarPembatalan(kProyek)).size();
        // Calls bodyPembatalan() directly because body() takes the received funds from Kavera's
        // own detail, while these rows have to be able to send wrong ones.
        const FormBody b =
            bodyPembatalan(QString(), no, hari, QStringLiteral("B"), bookId, QString(), QStringLiteral("Lain-lain"),
                           QStringLiteral("Uji penolakan"), kProyek, diterima, 0, potongan, 0);
        // The detail text is a marker: ditahan() searches the log for it to show that a refused
        // save leaves no entry.
        const BookingResult r = tunggu(api->simpanPembatalan(b, QStringLiteral("ditolak")));
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, pesan);
        QCOMPARE(tunggu(api->fetchDaftarPembatalan(kProyek)).size(), sebelum);
        QVERIFY(cariCalon(tunggu(api->fetchCalonBatal(kProyek)), QStringLiteral("B"), QStringLiteral("70020")));
    }

    // A save that Kavera holds: nothing is cancelled while it waits (a second reader still sees
    // the candidate), then the answer comes within the save's time and the booking is gone
    // from the candidates.
    void ditahan()
    {
        const CalonBatal c = *cariCalon(tunggu(api->fetchCalonBatal(kProyek)), QStringLiteral("B"), "70020");
        const DetailBatal d = tunggu(api->fetchDetailBatal(c));
        const QString no = tunggu(api->fetchNomorBatal(kProyek, hari));
        // Switched on only after the candidate, its funds and the number have been read, so that
        // those requests are not held as well.
        QVERIFY(sandbox.tunda(2000));
        QCoro::Task<BookingResult> simpan = api->simpanPembatalan(body(c, no, d, 0), detailLog(no, c));
        const QString jalur = QStringLiteral("/api/v7/Pembatalan_penjualan/create");
        // Goes on only once the save's request is open; otherwise the reads below might overtake
        // it and prove nothing about the time it waits.
        QVERIFY(tungguSampai([&] { return !uji::balasanTerbuka(jalur).isEmpty(); }));
        auto lain = std::make_shared<KaveraApi>(sesi);
        QVERIFY(!cariBatal(tunggu(lain->fetchDaftarPembatalan(kProyek)), no));
        // The save is still unanswered after the list was read, so that read did take place while
        // it was held.
        QVERIFY(!uji::balasanTerbuka(jalur).isEmpty());
        // The hook holds the contract list too; it answers with what was there when it came.
        QVERIFY(cariCalon(tunggu(lain->fetchCalonBatal(kProyek)), QStringLiteral("B"), QStringLiteral("70020")));

        const BookingResult r = tunggu(std::move(simpan));
        // The hold is lifted before the answer is checked, so a failed check below does not leave
        // it on.
        QVERIFY(sandbox.tunda(0));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        QVERIFY(!r.takPasti);
        QVERIFY(!cariCalon(tunggu(api->fetchCalonBatal(kProyek)), QStringLiteral("B"), QStringLiteral("70020")));
        const QList<PembatalanPenjualan> daftar = tunggu(api->fetchDaftarPembatalan(kProyek));
        const PembatalanPenjualan *baru = cariBatal(daftar, no);
        QVERIFY(baru);
        QCOMPARE(baru->potongan(), qint64(0));
        // With nothing received there is no percentage to work out, and the field stays empty
        // instead of reading "0".
        QCOMPARE(baru->s("uc_pot"), QString());
        QVERIFY(adaLog(QStringLiteral("pembatalan"), detailLog(no, c)));
        // The refused saves wrote no activity entry (this later one has arrived).
        const QList<EntriLog> log = tunggu(LogAktivitas::ambil(sesi, hari, hari));
        QVERIFY(std::none_of(log.begin(), log.end(), [](const EntriLog &e) { return e.detail == u"ditolak"; }));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(PembatalanE2eTest)
#include "pembatalan_e2e_test.moc"
