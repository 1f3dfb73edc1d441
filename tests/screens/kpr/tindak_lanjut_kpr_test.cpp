// The mortgage follow-up controls against the follow-up store of a companion server of the
// test's own: the dialog's search and counts, the compact list, a colleague's tick arriving,
// and a tick and its cancel made from the dialog.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "screens/kpr/tindak_lanjut_kpr.h"
#include "services/alamat.h"
#include "services/preferensi.h"
#include "services/tindak_lanjut.h"
#include "tema_uji.h"
#include "test_server.h"
#include "theme.h"
#include "uji.h"
#include "utils/format.h"
#include "utils/json.h"
#include "widgets/bilah_progres.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

// A late file (the second step 20 days over its 14) of customer `nama`.
ProsesKpr berkas(const QString &id, const QString &nama, const QString &blok = QStringLiteral("A-1"),
                 const QString &bank = QStringLiteral("BTN"))
{
    // The first step is done and the second is still open and late, so the second is the one a row
    // describes. Its two day counts come out as "20/14 hari" in the texts checked below.
    bj::array items{bj::object{{"pkp_id", "11"}, {"pkp_nm", "BI CHECKING"}, {"pkp_urut", "1"}, {"pkp_stat", "1"}},
                    bj::object{{"pkp_id", "12"},
                               {"pkp_nm", "PENGAJUAN SP3K ke bank"},
                               {"pkp_urut", "2"},
                               {"pkp_stat", "0"},
                               {"is_telat", "1"},
                               {"selisih_hr", "20"},
                               {"pkp_hr", "14"}}};
    // The tests tell files apart by arkon_id: kunci() gives it back, so id "100" is found as key
    // "100". The book_id is the same in every file built here and cannot serve for that.
    bj::object o{{"arkon_id", json::keString(id)},
                 {"book_id", "9"},
                 {"cus_nm", json::keString(nama)},
                 {"sprop_blok", json::keString(blok)},
                 {"bnk_nm", json::keString(bank)},
                 {"book_tgl", "2025-01-10"},
                 {"items", items}};
    return ProsesKpr::fromJson(o);
}

// Builds `n` late files with keys counting from 100 and blocks from B-1: n = 5 gives keys 100 to
// 104 and blocks B-1 to B-5. The expected keys and texts in the tests rest on this numbering.
QList<ProsesKpr> banyak(int n)
{
    // Eight different names, taken in turn, so a list of up to eight files holds each customer
    // once. The search test needs that to expect a single "Budi".
    static const QStringList nama{"Budi Santoso", "Ani Wijaya",    "Citra Lestari", "Dedi Kurniawan",
                                  "Eka Putri",    "Fajar Nugroho", "Gita Maharani", "Hadi Susanto"};
    QList<ProsesKpr> f;
    for (int k = 0; k < n; ++k)
        f.append(
            berkas(QString::number(100 + k), nama[k % nama.size()], QStringLiteral("B-") + QString::number(k + 1)));
    return f;
}

// The user at the screen, the same for the store and for the dialogs. The company is the last part
// of the path the server answers, /api/tim/KRS, and the name differs from the colleague's, whose
// ticks are shown with an author.
UserSession siti()
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QStringLiteral("kpr");
    s.namaKaryawan = QStringLiteral("Siti Rahmawati");
    s.idKaryawan = QStringLiteral("1003");
    s.company = QStringLiteral("KRS");
    return s;
}

// A colleague's note as the event stream brings it.
bj::object catatanRekan(const QString &kunci, const QString &grup, const QDateTime &waktu,
                        const QString &alasan = QStringLiteral("Menunggu proses dari bank"))
{
    // A note belongs to one file in one group, so `kunci` and `grup` together decide which row it
    // ticks. The author comes in capitals and is shown as "Dimas Prasetyo"; `batal` false makes it
    // a tick and not a cancel.
    return bj::object{{"kunci", json::keString(kunci)},
                      {"grup", json::keString(grup)},
                      {"alasan", json::keString(alasan)},
                      {"waktu", json::keString(waktu.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")))},
                      {"oleh", "DIMAS PRASETYO"},
                      {"user", "marketing"},
                      {"batal", false},
                      {"proyek", "11"}};
}

// A window the dialogs open over, with the follow-up dialog opened in it.
struct Jendela {
    QWidget w;
    // The running task of the dialog opened by buka(). It is empty while buka() has not been
    // called, and also when a test has awaited the task itself and reset it.
    std::optional<QCoro::Task<void>> tugas;
    // Keys of the files the dialog asked to open, in the order of the presses.
    QStringList dibuka;

    explicit Jendela(int lebar = 1280, int tinggi = 860)
    {
        w.setAutoFillBackground(true);
        w.resize(lebar, tinggi);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            qFatal("window not exposed");
    }
    // The task works on `w` and its callback writes to `dibuka`, so it has to end before the
    // members go. A dialog still there is closed first, otherwise the wait would have nothing to
    // end it; one that has already gone only leaves the task to be awaited.
    ~Jendela()
    {
        if (tugas) {
            if (auto *d = dialog(); d && d->dialog())
                d->dialog()->tutup();
            tunggu(std::move(*tugas));
        }
    }
    // Opens the dialog and hands it back once the event loop has settled. The result is null if no
    // dialog came up, so callers check it before use.
    DialogTindakLanjut *buka(const QList<KelompokTL> &kelompok)
    {
        tugas.emplace(bukaTindakLanjut(
            &w, kelompok, [this](const ProsesKpr &f) { dibuka << f.kunci(); }, siti()));
        uji::tenang();
        return dialog();
    }
    // Searches all descendants of the window, so it also finds a dialog that the compact list
    // opened, not just the one from buka().
    DialogTindakLanjut *dialog() const { return w.findChild<DialogTindakLanjut *>(); }
    KerangkaDialog *alasan() const { return w.findChild<KerangkaDialog *>(QStringLiteral("tl.alasan")); }
};

// Counts the writes alone, so a reload of the notes by GET does not disturb the expected numbers.
// The count starts from the last clearing of the server's record, which init() does for each test.
int jumlahPost(const uji::ServerUji &s)
{
    int n = 0;
    for (const uji::PermintaanTercatat &r : s.permintaan())
        n += r.metode == "POST";
    return n;
}

} // namespace

// The tests share one server and one static store, so their independence rests on init() and
// cleanup(): new preferences, a store put back to its start and an empty request record around
// each test or data row.
class TindakLanjutKprLayarTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    QTemporaryDir dir;
    // Goes up with each init(), so a data row gets an ini file of its own (1.ini, 2.ini and so on)
    // and reads no notes kept by the row before.
    int nomor = 0;

private slots:
    void initTestCase()
    {
        // Without an animation time the dialogs need no waiting for a movement before they are
        // pressed or checked.
        DialogMotion::durasiMs() = 0;
        // Must come before the first store call, so that requests reach the test's own server and
        // can be counted there.
        alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), {}, server.alamat());
        TindakLanjutStore::aturBatasUji(3000);
        uji::terapkanTema();
    }
    void init()
    {
        // The new preferences are in place before the store is reset and loaded, so loading starts
        // from an empty file.
        aturPreferensiUji(dir.filePath(QStringLiteral("%1.ini").arg(++nomor)));
        server.bersihkan();
        server.jawab("/api/tim/KRS", uji::JawabanUji::json(R"({"status":true,"catatan":[]})"));
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(siti()));
        tunggu(TindakLanjutStore::segarkan(siti()));
        // Loading and refreshing have made requests of their own. They are cleared here so that a
        // test counts from zero, and the answer is then set again for the requests the test itself
        // causes.
        server.bersihkan();
        server.jawab("/api/tim/KRS", uji::JawabanUji::json(R"({"status":true,"catatan":[]})"));
    }
    void cleanup()
    {
        // Replies still under way are awaited before the store is put back, otherwise one could
        // land in the next test. If the wait fails, the reset below is skipped, but init() resets
        // the store as well.
        QVERIFY(uji::tungguJaringanSepi());
        TindakLanjutStore::pulihkanUntukUji();
    }

    // Above six files the dialog offers a search by customer or block; every word must match.
    void cari_data()
    {
        QTest::addColumn<int>("jumlah");
        QTest::addColumn<bool>("adaCari");
        QTest::newRow("6 berkas") << 6 << false;
        QTest::newRow("7 berkas") << 7 << true;
    }
    void cari()
    {
        QFETCH(int, jumlah);
        QFETCH(bool, adaCari);
        Jendela j;
        // With the empty group dropped a single group remains, so the dialog takes that group's
        // title and shows no group headings.
        DialogTindakLanjut *d = j.buka({{GrupTL::telat, banyak(jumlah)}, {GrupTL::bank, {}}});
        QVERIFY(d);
        QCOMPARE(d->judul(), QStringLiteral("Tindak lanjuti KPR terlambat")); // the empty group left out
        QVERIFY(d->kepala().isEmpty());
        QCOMPARE(d->barisTampil().size(), jumlah);
        QCOMPARE(d->kolomCari() != nullptr, adaCari);
        if (!adaCari)
            return;
        QCOMPARE(d->kolomCari()->edit()->placeholderText(), QStringLiteral("Cari konsumen atau blok"));
        // Case and extra blanks do not matter. The words are "budi" and "b-1", one found in the
        // name and the other in the block; of the seven files only the first, Budi Santoso in B-1,
        // has both.
        QTest::keyClicks(d->kolomCari()->edit(), QStringLiteral("  BUDI  b-1 "));
        QCOMPARE(d->barisTampil().size(), 1);
        QCOMPARE(d->barisTampil().first()->teksNama(), QStringLiteral("Budi Santoso · BTN"));
        d->kolomCari()->edit()->clear();
        QCOMPARE(d->barisTampil().size(), jumlah);
    }

    // Up to four rows on the panel; from five a button opens the dialog with the group alone.
    void lihatSemua_data()
    {
        QTest::addColumn<int>("jumlah");
        QTest::addColumn<QString>("tombol");
        // An empty label stands for no button at all, which is how the test below compares it.
        QTest::newRow("4 berkas") << 4 << QString();
        QTest::newRow("5 berkas") << 5 << QStringLiteral("Lihat semua 5 unit");
    }
    void lihatSemua()
    {
        QFETCH(int, jumlah);
        QFETCH(QString, tombol);
        Jendela j;
        QStringList dibuka;
        // The window is the parent and owns the list. The list gets a callback of its own, so the
        // key lands in the local `dibuka` and not in the one of Jendela.
        auto *daftar = new DaftarUnitTL(
            siti(), banyak(jumlah), GrupTL::bank, [&](const ProsesKpr &f) { dibuka << f.kunci(); }, &j.w);
        daftar->setGeometry(20, 20, 560, 500);
        daftar->show();
        QCOMPARE(daftar->baris().size(), std::min(jumlah, 4));
        QCOMPARE(daftar->tombolLihatSemua() ? daftar->tombolLihatSemua()->label() : QString(), tombol);
        QTest::mouseClick(daftar->baris().first()->tombolBuka(), Qt::LeftButton);
        QCOMPARE(dibuka, QStringList{"100"});
        if (!daftar->tombolLihatSemua())
            return;
        // This dialog is opened by the list and not by j.buka(), so the window holds no task for
        // it and its destructor would not close it. That is why the test closes it at the end.
        daftar->tombolLihatSemua()->klik();
        uji::tenang();
        DialogTindakLanjut *d = j.dialog();
        QVERIFY(d);
        QCOMPARE(d->judul(), QStringLiteral("Lengkapi bank KPR"));
        QCOMPARE(d->barisTampil().size(), jumlah);
        d->dialog()->tutup();
        uji::tenang();
    }

    // A colleague's tick arrives through the event stream: the row shows it with the author,
    // the counts follow, and the compact list moves the file behind the open ones.
    void tickRekan()
    {
        Jendela j;
        const QList<ProsesKpr> f = banyak(5);
        auto *daftar = new DaftarUnitTL(siti(), f, GrupTL::telat, {}, &j.w);
        daftar->setGeometry(20, 20, 560, 500);
        daftar->show();
        // File 100 stands in both groups. The progress counts rows and not files: two late rows
        // and one bank row make 3, though there are only two different files.
        DialogTindakLanjut *d = j.buka({{GrupTL::telat, f.mid(0, 2)}, {GrupTL::bank, f.mid(0, 1)}});
        QVERIFY(d);
        QCOMPARE(d->judul(), QStringLiteral("Tindak Lanjut KPR"));
        QCOMPARE(d->kepala(), (QStringList{"TINDAK LANJUTI KPR TERLAMBAT  ·  0/2", "LENGKAPI BANK KPR  ·  0/1"}));
        QCOMPARE(d->teksKemajuan(), QStringLiteral("0 dari 3 sudah dicek"));
        BarisUnitTL *baris = d->barisTampil().first();
        QCOMPARE(baris->teksKeterangan(), QStringLiteral("B-1 · Pengajuan SP3K KE Bank · 20/14 hari"));
        QCOMPARE(baris->kotakCentang()->toolTip(), QStringLiteral("Sudah dicek (isi alasan)"));

        // Shown as plain text whatever it holds.
        tunggu(TindakLanjutStore::terima(siti(), catatanRekan(QStringLiteral("100"), QStringLiteral("telat"),
                                                              QDateTime::currentDateTime(),
                                                              QStringLiteral("<b>Bank</b> lambat"))));
        // The row was fetched before the note came, so this also shows that the tick changes the
        // existing row in place.
        QVERIFY(baris->dicek());
        QCOMPARE(baris->teksCentang(), QStringLiteral("<b>Bank</b> lambat · oleh Dimas Prasetyo"));
        QCOMPARE(baris->kotakCentang()->toolTip(), QStringLiteral("Batalkan centang hari ini"));
        // The same file in the bank group stays open.
        QVERIFY(!d->barisTampil().last()->dicek());
        QCOMPARE(d->kepala().first(), QStringLiteral("TINDAK LANJUTI KPR TERLAMBAT  ·  1/2"));
        QCOMPARE(d->teksKemajuan(), QStringLiteral("1 dari 3 sudah dicek"));
        QCOMPARE(d->tombolSelesai()->label(), QStringLiteral("Nanti Saja"));

        // The list holds five late files and shows at most four. With 100 ticked, the open ones
        // 101 to 104 come first and fill the four places, so 100 is no longer among the rows.
        QStringList urut;
        for (BarisUnitTL *b : daftar->baris())
            urut << b->file().kunci();
        QCOMPARE(urut, (QStringList{"101", "102", "103", "104"}));
    }

    // The reason dialog: the previous reason, the chips, the confirm button that wants a
    // reason; a tick and its cancel go through the store to the server.
    void centangDanBatal()
    {
        // A fixed hour on the day before, so the note falls on yesterday's date whatever time the
        // test runs.
        const QDateTime kemarin = QDateTime(QDate::currentDate().addDays(-1), QTime(15, 30));
        tunggu(TindakLanjutStore::terima(siti(), catatanRekan(QStringLiteral("100"), QStringLiteral("telat"), kemarin,
                                                              QStringLiteral("Bank minta slip gaji"))));
        Jendela j;
        DialogTindakLanjut *d = j.buka({{GrupTL::telat, banyak(1)}});
        QVERIFY(d);
        BarisUnitTL *baris = d->barisTampil().first();
        // Yesterday's note does not tick the box today; it only comes back as the previous reason
        // in the dialog that the press below opens.
        QVERIFY(!baris->dicek());
        QTest::mouseClick(baris->kotakCentang(), Qt::LeftButton);
        uji::tenang();
        KerangkaDialog *a = j.alasan();
        QVERIFY(a);
        QCOMPARE(a->judul(), QStringLiteral("Kenapa belum ter-update?"));
        QCOMPARE(a->subjudul(), QStringLiteral("Budi Santoso  ·  B-1 · Pengajuan SP3K KE Bank · 20/14 hari"));
        auto *terakhir = a->findChild<QWidget *>(QStringLiteral("tl.alasan.terakhir"));
        QVERIFY(terakhir);
        QCOMPARE(terakhir->findChild<TeksTema *>()->teks(),
                 QStringLiteral("Terakhir (") + dmy(kemarin.date()) + QStringLiteral("): Bank minta slip gaji"));
        auto *edit = a->findChild<QPlainTextEdit *>();
        auto *simpan = a->findChild<Tombol *>(QStringLiteral("tl.alasan.simpan"));
        const QList<ChipPil *> chip = a->findChildren<ChipPil *>();
        QCOMPARE(chip.size(), 5);
        QCOMPARE(chip.first()->label(), QStringLiteral("Menunggu proses dari bank"));
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(!simpan->isEnabled());
        // Blanks alone are no reason, so the button stays disabled.
        QTest::keyClicks(edit, QStringLiteral("   "));
        QVERIFY(!simpan->isEnabled());
        chip[3]->klik();
        QCOMPARE(edit->toPlainText(), QStringLiteral("Menunggu jadwal dari bank"));
        QVERIFY(chip[3]->dipilih());
        QVERIFY(simpan->isEnabled());
        // The typing goes on after the chip's text. A chip counts as chosen only while the text is
        // its own, so it lets go here; the blanks at the end are gone from the reason checked
        // below.
        QTest::keyClicks(edit, QStringLiteral(" minggu depan  "));
        QVERIFY(!chip[3]->dipilih());
        simpan->klik();
        QTRY_COMPARE(jumlahPost(server), 1);
        // The note is pending until the server has answered, so the quiet network is awaited
        // before `tertunda` is checked.
        QVERIFY(uji::tungguJaringanSepi());

        const std::optional<CatatanTL> c = TindakLanjutStore::hariIni(QStringLiteral("100"), QStringLiteral("telat"));
        QVERIFY(c && !c->tertunda);
        QCOMPARE(c->alasan, QStringLiteral("Menunggu jadwal dari bank minggu depan"));
        QVERIFY(baris->dicek());
        QCOMPARE(baris->teksCentang(), c->alasan); // the user's own: no author
        const std::optional<bj::object> body = json::uraiObjek(json::sv(server.terakhir().body));
        QVERIFY(body);
        // The body is parsed and the single field written out again, so the order of the other
        // fields does not matter; the quotes belong to the JSON text.
        QCOMPARE(json::tulis(body->at("alasan")), std::string("\"Menunggu jadwal dari bank minggu depan\""));
        QCOMPARE(d->teksKemajuan(), QStringLiteral("1 dari 1 sudah dicek"));
        QCOMPARE(d->bilah()->fraksi(), 1.0);
        QCOMPARE(d->bilah()->warna(), Tok::aktif().sukses);
        QCOMPARE(d->tombolSelesai()->label(), QStringLiteral("Selesai"));

        // Pressing the ticked box takes the tick back at once, without asking.
        QTest::mouseClick(baris->kotakCentang(), Qt::LeftButton);
        uji::tenang();
        // The reason dialog from the first tick may still be on its way out, so one that is
        // closing is accepted; an open one would mean that the cancel had asked for a reason.
        QVERIFY(!j.alasan() || j.alasan()->dialog()->menutup());
        QVERIFY(!baris->dicek());
        // The cancel is sent as a second POST with `batal` true, so the count goes up from 1 to 2.
        QTRY_COMPARE(jumlahPost(server), 2);
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(json::tulis(json::uraiObjek(json::sv(server.terakhir().body))->at("batal")), std::string("true"));
        QVERIFY(!TindakLanjutStore::hariIni(QStringLiteral("100"), QStringLiteral("telat")));
        QCOMPARE(d->teksKemajuan(), QStringLiteral("0 dari 1 sudah dicek"));
        QCOMPARE(d->bilah()->warna(), Tok::aktif().aksen);
        QCOMPARE(d->tombolSelesai()->label(), QStringLiteral("Nanti Saja"));
    }

    // "Batal" and a tap outside give no reason and record nothing.
    void tanpaAlasan_data()
    {
        QTest::addColumn<bool>("luar");
        QTest::newRow("batal") << false;
        QTest::newRow("di luar") << true;
    }
    void tanpaAlasan()
    {
        QFETCH(bool, luar);
        Jendela j;
        DialogTindakLanjut *d = j.buka({{GrupTL::belum, banyak(1)}});
        QTest::mouseClick(d->barisTampil().first()->kotakCentang(), Qt::LeftButton);
        uji::tenang();
        // Guarded pointers, because closing may delete the dialog and its layer before they are
        // looked at again. A null layer below therefore counts as closed.
        QPointer<KerangkaDialog> a = j.alasan();
        QVERIFY(a);
        QPointer<DialogMotion> lapis = a->dialog();
        // A chip is chosen first, so a reason is ready to be saved. The test then shows that
        // leaving the dialog drops it, and not merely that an empty dialog records nothing.
        a->findChild<ChipPil *>()->klik();
        if (luar)
            QTest::mouseClick(a->dialog(), Qt::LeftButton, {}, QPoint(4, 4));
        else
            a->findChild<Tombol *>(QStringLiteral("tl.alasan.batal"))->klik();
        uji::tenang();
        QVERIFY(!lapis || lapis->menutup());
        QVERIFY(!d->barisTampil().first()->dicek());
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(jumlahPost(server), 0);
    }

    // "Buka" closes the dialog first, then opens the file.
    void bukaBerkas()
    {
        Jendela j;
        DialogTindakLanjut *d = j.buka({{GrupTL::telat, banyak(2)}});
        QPointer<DialogMotion> lapis = d->dialog();
        // The last of the two rows is file 101, which is the key expected in `dibuka`. The layer
        // was taken before the press, since the dialog may be gone afterwards.
        d->barisTampil().last()->tombolBuka()->klik();
        QVERIFY(!lapis || lapis->menutup());
        QCOMPARE(j.dibuka, QStringList{"101"});
    }

    // Pictures for review (LOTWISE_GAMBAR names the folder): the follow-up dialog with two
    // groups and a colleague's tick, the reason dialog and the compact list, wide and narrow,
    // light and dark.
    void gambar()
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        tunggu(TindakLanjutStore::terima(
            siti(), catatanRekan(QStringLiteral("101"), QStringLiteral("telat"), QDateTime::currentDateTime())));
        // A bank note of two days ago leaves file 105 open today but gives its reason dialog a
        // previous reason to show in the picture.
        tunggu(TindakLanjutStore::terima(siti(), catatanRekan(QStringLiteral("105"), QStringLiteral("bank"),
                                                              QDateTime(QDate::currentDate().addDays(-2), QTime(10, 0)),
                                                              QStringLiteral("Konsumen belum memilih bank"))));
        QList<ProsesKpr> f = banyak(5);
        f << berkas(QStringLiteral("105"), QStringLiteral("Fajar Nugroho"), QStringLiteral("C-2"), QString())
          << berkas(QStringLiteral("106"), QStringLiteral("Gita Maharani"), QStringLiteral("C-3"), QString())
          << berkas(QStringLiteral("107"), QStringLiteral("Hadi Susanto"), QStringLiteral("C-5"), QString());
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1280, 600}) {
                // Gives names such as tl_dialog_600_gelap.png, so the four pairs of theme and
                // width do not overwrite each other's pictures.
                const QString akhir = QStringLiteral("_") + QString::number(lebar) +
                                      (gelap ? QStringLiteral("_gelap.png") : QStringLiteral("_terang.png"));
                Jendela j(lebar, 860);
                DialogTindakLanjut *d = j.buka({{GrupTL::telat, f.mid(0, 5)}, {GrupTL::bank, f.mid(5)}});
                QVERIFY(d);
                QTest::qWait(80);
                QVERIFY(j.w.grab().save(folder + QStringLiteral("/tl_dialog") + akhir));
                // The five late files take rows 0 to 4, so row 5 is the first of the bank group,
                // file 105 with the earlier reason.
                QTest::mouseClick(d->barisTampil()[5]->kotakCentang(), Qt::LeftButton);
                uji::tenang();
                KerangkaDialog *a = j.alasan();
                QVERIFY(a);
                a->findChild<ChipPil *>()->klik();
                QTest::qWait(80);
                QVERIFY(j.w.grab().save(folder + QStringLiteral("/tl_alasan") + akhir));
                a->findChild<Tombol *>(QStringLiteral("tl.alasan.batal"))->klik();
                d->dialog()->tutup();
                uji::tenang();
                // The dialog has to be gone before the list is pictured in the same window. The
                // task is awaited here and then reset, so that the destructor of the window does
                // not await it a second time.
                tunggu(std::move(*j.tugas));
                j.tugas.reset();

                auto *daftar = new DaftarUnitTL(siti(), f.mid(0, 6), GrupTL::telat, {}, &j.w);
                // Both widths give 560, as 1280 - 32 and 600 - 32 = 568 are each above it; only a
                // window narrower than 592 would make the list shrink.
                daftar->setGeometry(16, 16, std::min(lebar - 32, 560), 420);
                daftar->show();
                QTest::qWait(80);
                QVERIFY(j.w.grab().save(folder + QStringLiteral("/tl_daftar") + akhir));
            }
        }
        // The theme is set once in initTestCase() and not before each test, so the default is put
        // back after the dark pictures.
        uji::terapkanTema();
    }
};

QTEST_MAIN(TindakLanjutKprLayarTest)
#include "tindak_lanjut_kpr_test.moc"
