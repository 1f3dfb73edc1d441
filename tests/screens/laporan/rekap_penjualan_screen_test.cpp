/*
 * Tests the monthly sales recap and the dialog that lists a month's transactions. Most cases run
 * on dataContoh(), served by TokoUji, which shares one result per project and counts its fetches;
 * the dialog's reads come from a second hook. A case sets the store's or the dialog's state, opens
 * the page with buka(), and then compares cells, tiles and filters by their shown text.
 * tokoNyata() puts the real hooks back and talks to a local server instead. The hook for the recap
 * holds a plain pointer to the store, so cleanup() gives the hooks back before it frees the store.
 */
#include <QHash>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "screens/halaman/halaman_daftar.h"
#include "screens/laporan/dialog_transaksi.h"
#include "screens/laporan/rekap_penjualan_screen.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/laporan_unit.h"
#include "sesi_contoh.h"
#include "shell/halaman.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/saklar.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::objek;

namespace {

// The years of the fixture: the current year has no rows (the page falls back to the last one).
const int kIni = QDate::currentDate().year();
// Counted from today's year, so the fixture stays "last year" whenever the tests run. The newest
// rows lie here, which makes this the year the page falls back to.
const int kLalu = kIni - 1;
const int kDulu = kIni - 2;

QString tgl(int tahun, int bulan, int hari)
{
    return ymd(QDate(tahun, bulan, hari));
}

RekapBulan bulan(int tahun, int bln, qint64 book, qint64 batal, qint64 kontrak = 0, qint64 akad = 0)
{
    // Each arg() call fills the lowest marker still left, so the calls below must keep the order
    // of the markers. %10 is read as marker ten, not as %1 followed by a zero.
    const QString t = QStringLiteral("{'tahun':'%1','bulan':'%2','book_qty':'%3','book_dpp':'%4','kontrak_qty':'%5',"
                                     "'kontrak_dpp':'%6','akad_qty':'%7','akad_dpp':'%8','batal_qty':'%9',"
                                     "'batal_dpp':'%10'}")
                          .arg(tahun)
                          .arg(bln)
                          .arg(book)
                          .arg(book * 250'000'000)
                          .arg(kontrak)
                          .arg(kontrak * 250'000'000)
                          .arg(akad)
                          .arg(akad * 300'000'000)
                          .arg(batal)
                          .arg(batal * 200'000'000);
    return RekapBulan(Baris::dari(objek(j(t.toUtf8().constData()))));
}

// The three texts go in with one arg() call, which does not look for markers inside the inserted
// values. The cancellation's id is derived from the booking, so both records of B3 carry the id
// uB3.
Pembatalan batal(const QString &bookId, const QString &tanggal, const QString &ket)
{
    const QString t =
        QStringLiteral("{'uc_id':'u%1','book_id':'%1','uc_tgl':'%2','uc_ket':'%3','jenis_cancel':'KONTRAK'}")
            .arg(bookId, tanggal, ket);
    return Pembatalan(Baris::dari(objek(j(t.toUtf8().constData()))));
}

// A cancellation belongs to a transaction through the same bookId. The texts are filled in before
// nilai and the date, so they must not contain %4 or %5 themselves.
TransaksiRekap transaksi(const QString &bookId, const QString &blok, const QString &konsumen, qint64 nilai,
                         const QString &tglBooking = {})
{
    const QString t = QStringLiteral("{'book_id':'%1','blok':'%2','cus_nm':'%3','nom_jual_nett':'%4','book_no':'BK-%1',"
                                     "'book_tgl':'%5','type':'Tipe  36 /  72','mrk_nm':'RUDI','cr_bayar':'KPR'}")
                          .arg(bookId, blok, konsumen)
                          .arg(nilai)
                          .arg(tglBooking);
    return TransaksiRekap(Baris::dari(objek(j(t.toUtf8().constData()))));
}

// The recap of the fixture project: two years; in the last one a month of 0 bookings and 2
// cancellations, a month of 3 cancellations of which 1 is a transfer, and a month of 1
// cancellation with 2 transfers dated in it.
DataRekap dataContoh()
{
    DataRekap d;
    // Last year has 8 bookings and 6 cancellations, and with the 2 bookings of the year before the
    // total is 10. The list below holds 3 transfers ("Ganti unit"): B1 in March, B5 and B6 in
    // August.
    d.rekap = {bulan(kDulu, 11, 2, 0), bulan(kLalu, 2, 0, 2), bulan(kLalu, 3, 5, 3, 2, 1), bulan(kLalu, 8, 3, 1)};
    d.pembatalan = {
        batal(QStringLiteral("B1"), tgl(kLalu, 3, 15), QStringLiteral("Ganti unit")),
        batal(QStringLiteral("B2"), tgl(kLalu, 3, 4), QStringLiteral("Refund")),
        // Cancelled twice in March: the later entry of the list counts.
        batal(QStringLiteral("B3"), tgl(kLalu, 3, 20), QStringLiteral("Refund")),
        batal(QStringLiteral("B3"), tgl(kLalu, 3, 6), QStringLiteral("Pindah bank")),
        // Dated in another month than the one asked.
        batal(QStringLiteral("B4"), tgl(kLalu, 4, 1), QStringLiteral("Refund")),
        batal(QStringLiteral("B5"), tgl(kLalu, 8, 2), QStringLiteral("Ganti unit")),
        batal(QStringLiteral("B6"), tgl(kLalu, 8, 20), QStringLiteral("Ganti unit")),
    };
    // The base time of the recap. TokoUji adds one minute per fetch, so the first fetch shows
    // 09:06 and the third 09:08.
    d.waktu = QDateTime(QDate(kLalu, 12, 30), QTime(9, 5));
    return d;
}

Proyek proyek(const QString &id, const QString &nama)
{
    Proyek p;
    p.id = id;
    p.nama = nama;
    return p;
}

// A stand-in of the session's recap store: one shared result per project until a forced call
// or a failure, each fetch held while `tahan` and then giving `isi` (or failing with `galat`).
struct TokoUji {
    QHash<QString, HasilBersama<DataRekap>> peta;
    // Every request with its project and whether it was forced, including those answered from
    // peta. ambil counts only the real fetches, and the gap between the two shows what was reused.
    QList<std::pair<QString, bool>> panggilan;
    int ambil = 0;
    // Holds all fetches at once, unlike a flag per load: setting it to false releases every one
    // that waits.
    bool tahan = false;
    std::optional<QString> galat;
    DataRekap isi = dataContoh();

    // The number is taken at the start, while galat and isi are read after the wait, so a case can
    // still change them during a hold. The coroutine uses the store's members throughout, so the
    // store must outlive its fetches.
    QCoro::Task<DataRekap> _ambil(QString id)
    {
        const int ke = ++ambil;
        while (tahan)
            co_await uji::tidur(5);
        if (galat)
            throw ApiException(*galat);
        DataRekap d = isi;
        // Gives each fetch a time of its own, so the header tells a new fetch from a reused
        // result.
        d.waktu = d.waktu.addSecs(60 * ke);
        Q_UNUSED(id);
        co_return d;
    }

    HasilBersama<DataRekap> rekap(const QString &id, bool paksa)
    {
        panggilan.append({id, paksa});
        if (!paksa && peta.contains(id))
            return peta.value(id);
        HasilBersama<DataRekap> h(_ambil(id));
        // Entered while the fetch still runs, so a second request for the project joins it instead
        // of starting another. A forced call replaces the entry at once.
        peta.insert(id, h);
        h.saatSelesai([this, id, h](bool ok) {
            // A failed result is dropped so that the next request fetches again. The comparison
            // protects a newer forced fetch: if an older one fails late, the entry is no longer
            // its own and stays.
            if (!ok && peta.value(id) == h)
                peta.remove(id);
        });
        return h;
    }
};

// One read of the dialog, as asked.
struct BacaDialog {
    QString proyekId;
    QDate bulan;
    JenisTransaksiRekap jenis;
};

} // namespace

// The members below are shared by all cases and set up anew in init(); each case calls buka()
// itself, because some change the store or the width first.
class RekapPenjualanScreenTest : public QObject {
    Q_OBJECT

    uji::PenjagaHook penjaga;
    std::unique_ptr<KontenShell> bingkai;
    RekapPenjualanScreen *layar = nullptr;
    // Must be changed before the call that triggers a fetch, unless that fetch is held with tahan.
    std::unique_ptr<TokoUji> toko;
    QList<BacaDialog> bacaDialog;
    QList<TransaksiRekap> transaksiDialog;
    // Stays in force for each read of the dialog until it is reset.
    std::optional<QString> galatDialog;

    // With a held store the wait is left out, as it could not end. A failed load counts as
    // finished too, so this also works when toko->galat is set beforehand.
    void buka(int lebar = 1280, std::optional<QString> proyekId = std::nullopt)
    {
        bingkai.reset(RekapPenjualanScreen::halaman(uji::sesiKasir(), std::move(proyekId)));
        layar = qobject_cast<RekapPenjualanScreen *>(bingkai->isi());
        QVERIFY(layar);
        bingkai->resize(lebar, 900);
        bingkai->show();
        if (!toko->tahan)
            QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() > 0; }, 5000));
    }

    // The shown row of a month label.
    int barisBulan(const QString &label) const
    {
        const QList<QList<SelTabel>> &b = layar->tabel()->barisTampil();
        for (int i = 0; i < b.size(); ++i)
            if (b.at(i).at(0).teks == label)
                return i;
        return -1;
    }
    // Columns are counted from 0, the month label: 1 is bookings, 2 their sum, 6 cancellations and
    // 7 the net. A missing month gives a marker text, so the comparison fails with a readable
    // message instead of indexing with -1.
    SelTabel sel(const QString &label, int kolom) const
    {
        const int i = barisBulan(label);
        return i < 0 ? SelTabel{QStringLiteral("<tidak ada>")} : layar->tabel()->barisTampil().at(i).at(kolom);
    }

    // Waits until a dialog is visible and its read has ended, whether with rows or an error.
    // Returns null after 5 seconds, even if a dialog exists that is still loading.
    DialogTransaksi *tungguDialog()
    {
        DialogTransaksi *d = nullptr;
        const bool ada = QTest::qWaitFor(
            [&] {
                // Not one still closing.
                d = nullptr;
                // A dialog just closed may live on for a moment under the same name, so those that
                // are closing are passed over. The search starts from null on each poll, so no
                // earlier find is kept.
                for (DialogTransaksi *x :
                     bingkai->window()->findChildren<DialogTransaksi *>(QStringLiteral("rekapPenjualan.dialog")))
                    if (x->dialog() && !x->dialog()->menutup())
                        d = x;
                return d && d->isVisible() && !d->memuat();
            },
            5000);
        return ada ? d : nullptr;
    }

    // One text per row, in the order shown. A two-line cell becomes "first|second", so "–|" is a
    // dash with an empty second line; a one-line cell, as in the narrow layout, gives its plain
    // text. A row with neither adds nothing.
    static QStringList teksSel(DialogTransaksi *d, const QString &nama)
    {
        QStringList l;
        for (QWidget *b : d->barisTampil())
            if (auto *t = b->findChild<TeksDua *>(nama))
                l.append(t->utama() + u'|' + t->kedua());
            else if (auto *tt = b->findChild<TeksTema *>(nama))
                l.append(tt->teks());
        return l;
    }

    // Compares whole texts, not parts of them, and finds hidden labels as well.
    static bool adaTeks(QWidget *akar, const QString &teks)
    {
        for (TeksTema *t : akar->findChildren<TeksTema *>())
            if (t->teks() == teks)
                return true;
        return false;
    }

private slots:
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    void init()
    {
        uji::terapkanTema();
        toko = std::make_unique<TokoUji>();
        bacaDialog.clear();
        galatDialog.reset();
        // Chosen against dataContoh(): B1 was cancelled in March as a transfer, B3 twice in March,
        // and B4 only in April. The booking dates run A-7, C-1, B-2, unlike the order of the list,
        // so a sort by date can be seen.
        transaksiDialog = {transaksi(QStringLiteral("B1"), QStringLiteral("A-7"), QStringLiteral("SITI <b>AMINAH</b>"),
                                     400'000'000, tgl(kLalu, 1, 9)),
                           transaksi(QStringLiteral("B3"), QStringLiteral("B-2"), QStringLiteral("andi"), 300'000'000,
                                     tgl(kLalu, 3, 1)),
                           transaksi(QStringLiteral("B4"), QStringLiteral("C-1"), QStringLiteral("BUDI"), 200'000'000,
                                     tgl(kLalu, 2, 2))};
        penjaga.ganti(RekapPenjualanScreen::pembacaProyek(), [](UserSession) -> QCoro::Task<QList<Proyek>> {
            QList<Proyek> p{proyek(QStringLiteral("11"), QStringLiteral("GRIYA ASRI")),
                            proyek(QStringLiteral("12"), QStringLiteral("TAMAN SENTOSA"))};
            co_return p;
        });
        TokoUji *t = toko.get();
        penjaga.ganti(RekapPenjualanScreen::pemuatRekap(),
                      [t](const KaveraApi &, const QString &id, bool paksa) { return t->rekap(id, paksa); });
        penjaga.ganti(DialogTransaksi::pemuat(),
                      [this](std::shared_ptr<KaveraApi>, QString id, QDate b,
                             JenisTransaksiRekap jenis) -> QCoro::Task<QList<TransaksiRekap>> {
                          // Noted before the pause, so even a read that fails afterwards is
                          // counted.
                          bacaDialog.append({id, b, jenis});
                          // Copies: members named in co_return would be moved from.
                          const std::optional<QString> galat = galatDialog;
                          QList<TransaksiRekap> baris = transaksiDialog;
                          // Makes the read end in a later turn of the event loop. Without it the
                          // loading state would be over before dialogGagalDanKosong() could look
                          // at it.
                          co_await uji::tidur(1);
                          if (galat)
                              throw ApiException(*galat);
                          co_return baris;
                      });
    }

    // The order matters: the page is deleted first, then running requests are waited for, then the
    // hooks go back, and the store that the recap hook points to is freed after that.
    void cleanup()
    {
        bingkai.reset();
        layar = nullptr;
        QVERIFY(uji::tungguJaringanSepi(5000));
        penjaga.pulihkan();
        toko.reset();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // The current year has no rows: the latest year shows with its chip selected, as a removable
    // filter whose removal returns to the current year (and so again to the latest one); "Semua
    // tahun" shows every month in order.
    void tahunDanBulan()
    {
        buka();
        // The chosen year and the shown year are two things: the choice stays on the current year,
        // and only the display falls back.
        QCOMPARE(layar->tahun(), std::optional<int>(kIni));
        QCOMPARE(layar->tahunTampil(), std::optional<int>(kLalu));
        // Newest first, and without the current year, which has no rows.
        QCOMPARE(layar->daftarTahun(), (QList<int>{kLalu, kDulu}));
        QCOMPARE(layar->tabel()->barisTampil().size(), 3);
        QCOMPARE(layar->tabel()->barisTampil().at(0).at(0).teks, QStringLiteral("Feb ") + QString::number(kLalu));
        QVERIFY(layar->teksSubjudul().startsWith(QStringLiteral("Booking, kontrak, akad & batal per bulan  ·  "
                                                                "diperbarui ")));

        LembarFilter *lembar = layar->barFilter()->buka();
        QVERIFY(lembar);
        auto *chip = lembar->findChild<ChipPil *>(QStringLiteral("rekapPenjualan.tahun.") + QString::number(kLalu));
        QVERIFY(chip);
        QVERIFY(chip->dipilih());
        QVERIFY(!lembar->findChild<ChipPil *>(QStringLiteral("rekapPenjualan.tahun.semua"))->dipilih());
        lembar->tutup();

        QList<FilterAktif> aktif = layar->barFilter()->aktif();
        // The fallback year counts as an active filter although nobody chose it.
        QCOMPARE(aktif.size(), 1);
        QCOMPARE(aktif.at(0).label, QStringLiteral("Tahun ") + QString::number(kLalu));
        QVERIFY(aktif.at(0).onHapus);
        // Returns to the current year, which is still empty, so the display lands on last year
        // again.
        aktif.at(0).onHapus();
        QCOMPARE(layar->tahun(), std::optional<int>(kIni));
        QCOMPARE(layar->tahunTampil(), std::optional<int>(kLalu));

        layar->pilihTahun(std::nullopt);
        QStringList label;
        for (const QList<SelTabel> &b : layar->tabel()->barisTampil())
            label.append(b.at(0).teks);
        // Oldest first across the year boundary, though the year list itself is newest first.
        QCOMPARE(label, (QStringList{QStringLiteral("Nov ") + QString::number(kDulu),
                                     QStringLiteral("Feb ") + QString::number(kLalu),
                                     QStringLiteral("Mar ") + QString::number(kLalu),
                                     QStringLiteral("Agu ") + QString::number(kLalu)}));
        QVERIFY(layar->ubin().at(0)->sub()->endsWith(QStringLiteral(" · semua periode")));
        // 2 + 0 + 5 + 3 bookings.
        QCOMPARE(layar->ubin().at(0)->nilai(), QStringLiteral("10"));
        QCOMPARE(layar->barFilter()->aktif().at(0).label, QStringLiteral("Semua tahun"));
        layar->reset();
        QCOMPARE(layar->tahun(), std::optional<int>(kIni));
        QCOMPARE(toko->ambil, 1); // choices only recompute
    }

    // The transfer switch: "2" with "+1 GU" off, "3" with "incl. 1 GU" on, the net moving by 1;
    // 1 cancellation with 2 transfers reads "0"; a month without bookings shows "–" (no action)
    // and its negative net in the danger colour. The table keeps its sort through the switch.
    void peralihanDiTabel()
    {
        buka();
        const QString mar = QStringLiteral("Mar ") + QString::number(kLalu);
        const QString agu = QStringLiteral("Agu ") + QString::number(kLalu);
        const QString feb = QStringLiteral("Feb ") + QString::number(kLalu);
        // March has 3 cancellations, and one of them, B1, is a transfer: 3 − 1 = 2. The net two
        // lines down follows from it, 5 − 2 = 3.
        QCOMPARE(sel(mar, 6).teks, QStringLiteral("2"));
        QCOMPARE(sel(mar, 6).sub, std::optional<QString>(QStringLiteral("+1 GU")));
        QCOMPARE(sel(mar, 6).tooltip, std::optional<QString>(QStringLiteral("1 peralihan unit (Ganti unit)")));
        QVERIFY(sel(mar, 6).onTap);
        QCOMPARE(sel(mar, 7).teks, QStringLiteral("3"));
        // 1 cancellation minus 2 transfers would be −1; the count stops at 0, while the line below
        // it still names both transfers.
        QCOMPARE(sel(agu, 6).teks, QStringLiteral("0"));
        QCOMPARE(sel(agu, 6).sub, std::optional<QString>(QStringLiteral("+2 GU")));
        QCOMPARE(sel(feb, 1).teks, QStringLiteral("–"));
        QVERIFY(!sel(feb, 1).onTap);
        // No bookings and 2 cancellations, neither of them a transfer.
        QCOMPARE(sel(feb, 7).teks, QStringLiteral("-2"));
        QVERIFY(sel(feb, 7).warna.has_value());
        // The tile adds the months after each was cut off at 0: February 2, March 2, August 0.
        // Working on the year's totals would give 6 − 3 = 3 instead.
        QCOMPARE(layar->ubin().at(3)->nilai(), QStringLiteral("4"));
        QCOMPARE(layar->ubin().at(3)->sub(), std::optional<QString>(QStringLiteral("3 peralihan unit tidak dihitung")));
        QVERIFY(layar->catatan()->teks().endsWith(QStringLiteral(", tanpa peralihan unit (Ganti unit).")));

        layar->tabel()->klikJudul(7); // Nett ascending
        // The net values are −2 for February and 3 for both other months, so February comes first.
        QCOMPARE(layar->tabel()->barisTampil().at(0).at(0).teks, feb);
        TabelLaporan *tabel = layar->tabel();
        // The switch as the sheet shows it.
        LembarFilter *lembar = layar->barFilter()->buka();
        auto *saklar = lembar->findChild<Saklar *>(QStringLiteral("rekapPenjualan.saklarPeralihan"));
        QVERIFY(saklar);
        QVERIFY(!saklar->nyala());
        // A real mouse event and not a call, so the sheet has to be open at this moment.
        QTest::mouseClick(saklar, Qt::LeftButton);
        QVERIFY(layar->termasukPeralihan());
        lembar->tutup();
        // The same widget as before the switch: its rows are changed in place, so the chosen sort
        // survives.
        QCOMPARE(layar->tabel(), tabel);
        QVERIFY(layar->tabel()->urut().adaKolom());
        QCOMPARE(sel(mar, 6).teks, QStringLiteral("3"));
        QCOMPARE(sel(mar, 6).sub, std::optional<QString>(QStringLiteral("incl. 1 GU")));
        // Now all cancellations count: 5 − 3 = 2.
        QCOMPARE(sel(mar, 7).teks, QStringLiteral("2"));
        QCOMPARE(sel(agu, 6).teks, QStringLiteral("1"));
        QCOMPARE(layar->ubin().at(3)->sub(), std::optional<QString>(QStringLiteral("termasuk 3 peralihan unit")));
        // The expected ending is exactly 16 characters long, so this also shows that the addition
        // about transfers is gone.
        QCOMPARE(layar->catatan()->teks().right(16), QStringLiteral("booking − batal."));
        QCOMPARE(layar->barFilter()->aktif().last().label, QStringLiteral("Termasuk peralihan"));
        // Removing the filter is the same as turning the switch off, and the total returns to 4.
        layar->barFilter()->aktif().last().onHapus();
        QVERIFY(!layar->termasukPeralihan());
        QCOMPARE(layar->tabel()->total()->at(6).teks, QStringLiteral("4"));
        QCOMPARE(layar->tabel()->total()->at(0).teks, QStringLiteral("Total"));
    }

    // A count opens "<kind> · <Mon yyyy>" for the project, the month's first day and the kind,
    // with as many rows as the read gives.
    void bukaTransaksi()
    {
        buka();
        const QString mar = QStringLiteral("Mar ") + QString::number(kLalu);
        const int ri = barisBulan(mar);
        // The table hands out cell widgets by position, so the month is first turned into its row
        // index.
        QWidget *c = layar->tabel()->sel(ri, 1);
        QVERIFY(c);
        QTest::mouseClick(c, Qt::LeftButton);
        DialogTransaksi *d = tungguDialog();
        QVERIFY(d);
        QCOMPARE(d->judul(), QStringLiteral("Booking · ") + mar);
        QCOMPARE(bacaDialog.size(), 1);
        QCOMPARE(bacaDialog.at(0).proyekId, QStringLiteral("11"));
        QCOMPARE(bacaDialog.at(0).bulan, QDate(kLalu, 3, 1));
        QVERIFY(bacaDialog.at(0).jenis == JenisTransaksiRekap::booking);
        QCOMPARE(d->barisTampil().size(), 3);
        // 400, 300 and 200 million.
        QCOMPARE(d->subjudul(), QStringLiteral("3 transaksi · ") + rupiah(900'000'000));
        // Kavera's texts are plain: the markup of a name is shown as written.
        QStringList konsumen;
        for (QWidget *b : d->barisTampil())
            konsumen.append(b->findChildren<TeksDua *>().at(1)->utama());
        // Each word gets a capital only as its first character. "<b>AMINAH</b>" starts with "<",
        // so its letters all turn small and the tags remain as text.
        QCOMPARE(konsumen.at(0), QStringLiteral("Siti <b>aminah</b>"));
        QCOMPARE(d->judulKolom().size(), 5);
        d->klikJudul(kUrutBooking);
        QCOMPARE(d->baris().first().blok(), QStringLiteral("A-7"));
        d->dialog()->tutup();
        // Waits until the widget is really gone and not just closed.
        QVERIFY(QTest::qWaitFor([&] { return !bingkai->window()->findChild<DialogTransaksi *>(); }, 5000));
    }

    // The cancellations of the month by booking: a booking cancelled twice shows the later entry
    // of the list, one cancelled in another month "–" in the danger colour, a transfer its
    // category in the warning colour with "peralihan unit"; sorting by it puts "–" last.
    void dialogPembatalan()
    {
        buka();
        // This task ends when the dialog closes. It is kept in t and waited for at the end, so no
        // coroutine is still using the page when cleanup() deletes it.
        QCoro::Task<void> t = layar->buka(QDate(kLalu, 3, 1), JenisTransaksiRekap::batal);
        DialogTransaksi *d = tungguDialog();
        QVERIFY(d);
        QCOMPARE(d->judul(), QStringLiteral("Batal · Mar ") + QString::number(kLalu));
        QCOMPARE(d->judulKolom().size(), 4);
        // B1's cancellation. B3 follows with the entry of 6 March, because it stands later in the
        // list, although the other one is dated the 20th.
        const QString ganti = QStringLiteral("Ganti unit|15/03/") + QString::number(kLalu) +
                              QStringLiteral(" · Kontrak · peralihan unit");
        const QString pindah =
            QStringLiteral("Pindah bank|06/03/") + QString::number(kLalu) + QStringLiteral(" · Kontrak");
        // Three rows for three transactions. B2 was cancelled in March too, but the read gave no
        // transaction for it, so it has no row.
        QCOMPARE(teksSel(d, QStringLiteral("rekapPenjualan.dialog.batal")),
                 (QStringList{ganti, pindah, QStringLiteral("–|")}));
        const QList<TeksDua *> selBatal =
            d->findChildren<TeksDua *>(QStringLiteral("rekapPenjualan.dialog.batal"), Qt::FindChildrenRecursively);
        QCOMPARE(selBatal.size(), 3);
        QCOMPARE(selBatal.at(0)->warnaUtama(), Tok::aktif().peringatan);
        QCOMPARE(selBatal.at(2)->warnaUtama(), Tok::aktif().bahaya);
        d->klikJudul(kUrutBatal);
        d->klikJudul(kUrutBatal); // descending: still without a cancellation last
        QCOMPARE(teksSel(d, QStringLiteral("rekapPenjualan.dialog.batal")).last(), QStringLiteral("–|"));
        // Descending puts 15 March above 6 March. The row without a cancellation stays last in
        // either direction instead of moving to the top.
        QCOMPARE(teksSel(d, QStringLiteral("rekapPenjualan.dialog.batal")).first(), ganti);
        d->dialog()->tutup();
        QVERIFY(QTest::qWaitFor([&] { return t.isReady(); }, 5000));
    }

    // A failed read shows Kavera's text with "Coba lagi", which reads again; no rows read
    // "Tidak ada transaksi.".
    void dialogGagalDanKosong()
    {
        buka();
        galatDialog = QStringLiteral("Server <i>sibuk</i>");
        QCoro::Task<void> t = layar->buka(QDate(kLalu, 8, 1), JenisTransaksiRekap::akad);
        DialogTransaksi *d = tungguDialog();
        QVERIFY(d);
        auto *gagal = d->findChild<PesanKosong *>(QStringLiteral("rekapPenjualan.dialog.gagal"));
        QVERIFY(gagal);
        // The server's text arrives unchanged, markup included.
        QCOMPARE(gagal->pesan(), QStringLiteral("Server <i>sibuk</i>"));
        QVERIFY(d->baris().isEmpty());
        galatDialog.reset();
        // Both are changed before the retry, so the second read succeeds and finds nothing: the
        // error panel has to give way to the empty text.
        transaksiDialog.clear();
        QSignalSpy selesai(d, &DialogTransaksi::selesaiMuat);
        gagal->tombolCoba()->klik();
        QVERIFY(d->memuat());
        QVERIFY(d->findChild<IndikatorPutar *>(QStringLiteral("rekapPenjualan.dialog.memuat")));
        // No check for an earlier signal is needed here, since memuat() has just shown that the
        // read still runs.
        QVERIFY(selesai.wait(5000));
        QCOMPARE(bacaDialog.size(), 2);
        // The retry keeps the kind the dialog was opened with.
        QVERIFY(bacaDialog.at(1).jenis == JenisTransaksiRekap::akad);
        QVERIFY(d->findChild<TeksTema *>(QStringLiteral("rekapPenjualan.dialog.kosong")));
        QCOMPARE(d->subjudul(), QStringLiteral("0 transaksi · Rp 0"));
        d->dialog()->tutup();
        QVERIFY(QTest::qWaitFor([&] { return t.isReady(); }, 5000));
    }

    // Switching projects back and forth asks the store without forcing (one fetch each);
    // "Muat Ulang" forces, is disabled while that runs, and the header's time changes.
    void simpananDanMuatUlang()
    {
        buka();
        QCOMPARE(layar->idProyek(), std::optional<QString>(QStringLiteral("11")));
        const QString awal = layar->teksSubjudul();
        layar->pilihProyek(QStringLiteral("12"));
        QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() >= 2; }, 5000));
        layar->pilihProyek(QStringLiteral("11"));
        QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() >= 3; }, 5000));
        // Three loads finished but only two fetches were made: the return to project 11 was
        // answered from the store. Its time is therefore unchanged in the header.
        QCOMPARE(toko->ambil, 2);
        QCOMPARE(layar->teksSubjudul(), awal);
        layar->tabel()->klikJudul(1); // Booking ascending, kept through the reload
        // Held before the click so that the busy state can be looked at for as long as the checks
        // need.
        toko->tahan = true;
        layar->tombolMuatUlang()->klik();
        QVERIFY(layar->memuat());
        QVERIFY(!layar->tombolMuatUlang()->isEnabled());
        QVERIFY(layar->lapisan()->sibuk());
        // While a forced load runs, the old tiles are not left standing.
        QVERIFY(layar->ubin().isEmpty());
        toko->tahan = false;
        QVERIFY(QTest::qWaitFor([&] { return !layar->memuat() && layar->jumlahSelesai() >= 4; }, 5000));
        QVERIFY(layar->tombolMuatUlang()->isEnabled());
        // The second field says whether the order is descending, so this is column 1 ascending.
        QCOMPARE(layar->tabel()->urut(), (UrutTabel{1, false}));
        QCOMPARE(toko->ambil, 3);
        const QList<std::pair<QString, bool>> diharap{{QStringLiteral("11"), false},
                                                      {QStringLiteral("12"), false},
                                                      {QStringLiteral("11"), false},
                                                      {QStringLiteral("11"), true}};
        // Only the button asks with true; choosing a project, even one seen before, asks without
        // force.
        QCOMPARE(toko->panggilan, diharap);
        QVERIFY(layar->teksSubjudul() != awal);
        // 09:05 plus three minutes for the third fetch.
        QVERIFY(layar->teksSubjudul().endsWith(QStringLiteral("diperbarui 09:08")));
    }

    // A failed load shows "Gagal memuat rekap" with its text; "Coba lagi" fetches again.
    void gagalDanCobaLagi()
    {
        // Set before buka(), so the very first load fails and the page has no earlier data to
        // show.
        toko->galat = QStringLiteral("Koneksi terputus");
        buka();
        PesanLaporan *p = layar->pesan();
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Gagal memuat rekap"));
        QCOMPARE(p->pesan(), QStringLiteral("Koneksi terputus"));
        // With nothing loaded there is no time to name.
        QVERIFY(!layar->teksSubjudul().contains(QStringLiteral("diperbarui")));
        toko->galat.reset();
        p->tombolCoba()->klik();
        QVERIFY(QTest::qWaitFor([&] { return layar->tabel() != nullptr; }, 5000));
        // The failed result was taken out of the store, so the retry is a second fetch and not the
        // same error again.
        QCOMPARE(toko->ambil, 2);
        QCOMPARE(layar->ubin().size(), 5);
    }

    // Offline the cached answer's time is named with the offline note; a recap without rows
    // says so.
    void offlineDanKosong()
    {
        toko->isi.offline = true;
        // The first fetch adds its minute, which is why the header is expected to say 10:15.
        toko->isi.waktu = QDateTime(QDate(kLalu, 12, 31), QTime(10, 14));
        buka();
        QVERIFY(layar->teksSubjudul().endsWith(QStringLiteral("  ·  offline, data 31/12/") + QString::number(kLalu) +
                                               QStringLiteral(" 10:15")));
        QVERIFY(!layar->teksSubjudul().contains(QStringLiteral("diperbarui")));
        // Reaches the page only through the next fetch, which segarkan() starts.
        toko->isi = DataRekap{};
        layar->segarkan();
        QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() >= 2; }, 5000));
        PesanLaporan *p = layar->pesan();
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Belum ada penjualan"));
        QCOMPARE(p->pesan(), QStringLiteral("Tidak ada transaksi di periode ini."));
        // Without rows there is no year to fall back to, and so no filter to show.
        QVERIFY(layar->barFilter()->aktif().isEmpty());
    }

    // A narrow window: "Ketuk …", narrower tiles, the dialog's narrow headers, and its
    // "Booking" header sorting by booking date. The table built anew for a wide window keeps the
    // user's sort.
    void sempit()
    {
        buka(600);
        QVERIFY(adaTeks(layar->kartuTabel(), QStringLiteral("Ketuk angka untuk melihat transaksinya.")));
        QCOMPARE(qobject_cast<BarisUbin *>(layar->ubin().at(0)->parentWidget())->lebarMin(), 150);
        layar->tabel()->klikJudul(7);
        layar->tabel()->klikJudul(7); // Nett descending
        TabelLaporan *sempitTabel = layar->tabel();
        // Crossing from narrow to wide builds a new table. The checks below compare the pointers,
        // to be sure it is new, and then the sort it took over.
        bingkai->resize(1280, 900);
        QVERIFY(QTest::qWaitFor([&] { return !layar->kerangka()->sempit(); }, 5000));
        QVERIFY(adaTeks(layar->kartuTabel(), QStringLiteral("Klik angka untuk melihat transaksinya.")));
        QCOMPARE(qobject_cast<BarisUbin *>(layar->ubin().at(0)->parentWidget())->lebarMin(), 190);
        QVERIFY(layar->tabel() != sempitTabel);
        QCOMPARE(layar->tabel()->urut(), (UrutTabel{7, true}));
        // February's net of −2 is the smallest, so it is last in descending order.
        QCOMPARE(layar->tabel()->barisTampil().last().at(0).teks, QStringLiteral("Feb ") + QString::number(kLalu));
        // Back to narrow before the dialog opens, so that the dialog is built in its narrow form.
        bingkai->resize(600, 900);
        QVERIFY(QTest::qWaitFor([&] { return layar->kerangka()->sempit(); }, 5000));
        QCoro::Task<void> t = layar->buka(QDate(kLalu, 3, 1), JenisTransaksiRekap::kontrak);
        DialogTransaksi *d = tungguDialog();
        QVERIFY(d);
        QStringList judul;
        for (JudulUrut *j : d->judulKolom())
            judul.append(j->label());
        QCOMPARE(judul, (QStringList{"Blok · Konsumen", "Booking", "Nilai"}));
        d->klikJudul(kUrutBooking);
        QStringList urut;
        for (const TransaksiRekap &x : d->baris())
            urut.append(x.blok());
        // By date: 9 January, 2 February, 1 March. The read gave A-7, B-2, C-1.
        QCOMPARE(urut, (QStringList{"A-7", "C-1", "B-2"}));
        // The narrow dialog puts booking and contract in one line; the fixture has no contract
        // date, hence the dash.
        QCOMPARE(teksSel(d, QStringLiteral("rekapPenjualan.dialog.batal")).first(),
                 QStringLiteral("Booking BK-B1 (09/01/") + QString::number(kLalu) + QStringLiteral(") · Kontrak –"));
        // Narrow takes the full width. The wide sizes are the window less 80 with limits: 1280
        // wide gives 1000 and not 1200, and 400 high gives 360 and not 320.
        QCOMPARE(DialogTransaksi::ukuranUntuk({600, 900}, true), QSize(600, 820));
        QCOMPARE(DialogTransaksi::ukuranUntuk({1280, 700}, false), QSize(1000, 620));
        QCOMPARE(DialogTransaksi::ukuranUntuk({900, 400}, false), QSize(820, 360));
        d->dialog()->tutup();
        QVERIFY(QTest::qWaitFor([&] { return t.isReady(); }, 5000));
    }

    // The real store and client against Kavera on loopback: Kavera's figures as text ("12.6"),
    // one fetch per project however often it is chosen again, "Muat Ulang" fetching the months
    // and the cancellations again, and a count opening the month's transactions of its kind
    // (a "tidak ditemukan" refusal reads as none).
    void tokoNyata()
    {
        // Takes out the hooks init() has set, so the recap and the dialog use their real loaders.
        // The project list is then replaced again, since the server below has no answer set for
        // it.
        penjaga.pulihkan();
        penjaga.ganti(RekapPenjualanScreen::pembacaProyek(), [](UserSession) -> QCoro::Task<QList<Proyek>> {
            QList<Proyek> p{proyek(QStringLiteral("11"), QStringLiteral("GRIYA ASRI")),
                            proyek(QStringLiteral("12"), QStringLiteral("TAMAN SENTOSA"))};
            co_return p;
        });
        uji::KaveraUji kavera;
        const QByteArray rekap = "/api/History_penjualan/get_rekap";
        const QByteArray batal = "/api/v7/Pembatalan_penjualan/getAll";
        const QByteArray detail = "/api/History_penjualan/get_detail";
        const QString y = QString::number(kLalu);
        // 2 cancellations here and one "Ganti unit" below, so the cell reads 1 with "+1 GU". The
        // sum "12.6" is text with a fraction and is rounded to 13.
        kavera.server.jawab(rekap, uji::ok(("{'status':true,'list_data':[{'tahun':'" + y +
                                            "','bulan':'3','book_qty':'2','book_dpp':'12.6','batal_qty':'2'}]}")
                                               .toUtf8()
                                               .constData()));
        kavera.server.jawab(batal, uji::ok(("{'status':true,'list_pembatalan':[{'uc_id':'1','book_id':'7',"
                                            "'uc_tgl':'" +
                                            y + "-03-02 10:00:00','uc_ket':'Ganti unit'}]}")
                                               .toUtf8()
                                               .constData()));
        kavera.server.jawab(detail, uji::ok("{'status':true,'list_data':[{'book_id':'7','blok':'A-1','cus_nm':'ANI',"
                                            "'nom_jual_nett':'100'},{'book_id':'8','blok':'A-2','cus_nm':'EKO',"
                                            "'nom_jual_nett':'200'}]}"));
        buka();
        const QString mar = QStringLiteral("Mar ") + y;
        QCOMPARE(sel(mar, 2).teks, rupiahRingkas(13));
        QCOMPARE(sel(mar, 6).teks, QStringLiteral("1"));
        QCOMPARE(sel(mar, 6).sub, std::optional<QString>(QStringLiteral("+1 GU")));
        layar->pilihProyek(QStringLiteral("12"));
        QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() >= 2; }, 10000));
        layar->pilihProyek(QStringLiteral("11"));
        QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() >= 3; }, 10000));
        // Three choices of a project but two fetches, one for each; each fetch asks for the months
        // and the cancellations once.
        QCOMPARE(kavera.server.jumlah(rekap), 2);
        QCOMPARE(kavera.server.jumlah(batal), 2);
        layar->segarkan();
        QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() >= 4 && !layar->memuat(); }, 10000));
        QCOMPARE(kavera.server.jumlah(rekap), 3);
        QCOMPARE(kavera.server.jumlah(batal), 3);

        QCoro::Task<void> t = layar->buka(QDate(kLalu, 3, 1), JenisTransaksiRekap::booking);
        DialogTransaksi *d = tungguDialog();
        QVERIFY(d);
        QCOMPARE(d->barisTampil().size(), 2);
        const uji::PermintaanTercatat p = kavera.terakhirKe(detail);
        // The request must name the project chosen last and the first day of the clicked month.
        QCOMPARE(p.field(QStringLiteral("prj_id")), QStringLiteral("11"));
        QCOMPARE(p.field(QStringLiteral("jenis_transaksi")), QStringLiteral("booking"));
        QCOMPARE(p.field(QStringLiteral("tanggal_awal")), y + QStringLiteral("-03-01"));
        d->dialog()->tutup();
        QVERIFY(QTest::qWaitFor([&] { return t.isReady(); }, 5000));

        // An answer with status false would normally be a failure. This message means that there
        // are no rows, so the dialog shows its empty text and no error.
        kavera.server.jawab(detail, uji::ok("{'status':false,'message':'Data tidak ditemukan'}"));
        t = layar->buka(QDate(kLalu, 3, 1), JenisTransaksiRekap::akad);
        d = tungguDialog();
        QVERIFY(d);
        QVERIFY(d->findChild<TeksTema *>(QStringLiteral("rekapPenjualan.dialog.kosong")));
        // The kind akad goes to the server under the name "akad_kpr".
        QCOMPARE(kavera.terakhirKe(detail).field(QStringLiteral("jenis_transaksi")), QStringLiteral("akad_kpr"));
        d->dialog()->tutup();
        QVERIFY(QTest::qWaitFor([&] { return t.isReady(); }, 5000));
        // Done here and not left to cleanup(): the server is a local of this function, and the
        // page and its requests must be finished before it is destroyed.
        bingkai.reset();
        layar = nullptr;
        QVERIFY(uji::tungguJaringanSepi(5000));
        LaporanUnit::bersihkan();
    }

    // Pictures for a look by eye: the page and the dialog, wide and narrow, light and dark.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        // Without a folder for the pictures the case is skipped, so normal runs write no files.
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            for (int lebar : {1440, 600}) {
                // Each of the four combinations starts from a new page and store, which Qt Test
                // does only between cases.
                cleanup();
                init();
                // After init(), which sets the default theme, and before buka(), so the page is
                // built with the wanted one.
                uji::terapkanTema(gelap);
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                buka(lebar);
                // The shell's page background, which the page alone does not paint.
                bingkai->setAutoFillBackground(true);
                QPalette pal = bingkai->palette();
                pal.setColor(QPalette::Window, Tok::aktif().latarHalaman);
                bingkai->setPalette(pal);
                bingkai->resize(lebar, lebar > 700 ? 1000 : 1100);
                // Waits for running animations to end, or the picture would catch a half-finished
                // state.
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(bingkai->grab().save(keluar + u"/rekap_penjualan_"_qs + akhir));
                QCoro::Task<void> t = layar->buka(QDate(kLalu, 3, 1), JenisTransaksiRekap::batal);
                DialogTransaksi *d = tungguDialog();
                QVERIFY(d);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(bingkai->grab().save(keluar + u"/rekap_penjualan_batal_"_qs + akhir));
                d->dialog()->tutup();
                QVERIFY(QTest::qWaitFor([&] { return t.isReady(); }, 5000));
                t = layar->buka(QDate(kLalu, 3, 1), JenisTransaksiRekap::booking);
                d = tungguDialog();
                QVERIFY(d);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(bingkai->grab().save(keluar + u"/rekap_penjualan_booking_"_qs + akhir));
                d->dialog()->tutup();
                QVERIFY(QTest::qWaitFor([&] { return t.isReady(); }, 5000));
            }
        }
        // The theme outlives the page, so the default is put back for whatever runs next.
        uji::terapkanTema();
    }
};

QTEST_MAIN(RekapPenjualanScreenTest)
#include "rekap_penjualan_screen_test.moc"
