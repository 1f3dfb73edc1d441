#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "../support/token_memori.h"
#include "../support/uji.h"
#include "gerak_uji.h"
#include "ikon.h"
#include "models/penjualan.h"
#include "penjualan_contoh.h"
#include "screens/penjualan/draft_screen.h"
#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/draft_store.h"
#include "services/local_store.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/tabel_daftar.h"

#include <memory>

using namespace lotwise;
using lotwise::uji::lengkapkan;

namespace {

UserSession sesiUji()
{
    UserSession s;
    s.token = QStringLiteral("t");
    s.username = QStringLiteral("budi");
    s.namaKaryawan = QStringLiteral("Budi");
    s.idKaryawan = QStringLiteral("1");
    s.company = QStringLiteral("PT1");
    s.perusahaan = QStringLiteral("PT Satu");
    return s;
}

// Stores one sale as the form does; a sent one loses its draft.
void simpan(PenjualanInput &p)
{
    const int disimpan = p.status == KirimStatus::success ? 0 : 1;
    QCOMPARE(uji::tunggu(DraftStore(sesiUji()).simpan(QList<const PenjualanInput *>{&p})), disimpan);
    // Distinct change times, so the store's order is the order written, newest first: the store
    // keeps milliseconds, and the next write comes after the clock has left this write's one.
    const qint64 tadi = QDateTime::currentMSecsSinceEpoch();
    while (QDateTime::currentMSecsSinceEpoch() == tadi) {
    }
}

// Four drafts, written in this order (the store lists them the other way round):
//   "Budi Santoso"  complete, ready to send
//   "citra"         unit and price chosen, the customer data partly missing
//   "Dewi"          complete, its last send failed
//   (no name)       only a phone number: no customer, unit or price
struct Empat {
    QString budi, citra, dewi, anonim;
    qint64 totalBudi = 0;
    int kurangCitra = 0, kurangAnonim = 0;

    Empat()
    {
        PenjualanInput b(QDate(2026, 12, 1));
        lengkapkan(b, QStringLiteral("Budi Santoso"));
        budi = b.draftId;
        totalBudi = b.total();
        simpan(b);

        PenjualanInput c(QDate(2026, 12, 2));
        lengkapkan(c, QStringLiteral("citra"));
        c.nik.setTeks(QString());
        c.profesi.setTeks(QString());
        Unit u = *c.unit;
        u.blok = QStringLiteral("B-03");
        u.hargaStandar = 150000000;
        c.pilihUnit(u);
        citra = c.draftId;
        for (const QStringList &m : c.masalah())
            kurangCitra += int(m.size());
        simpan(c);

        PenjualanInput d(QDate(2026, 12, 3));
        lengkapkan(d, QStringLiteral("Dewi"));
        Unit ud = *d.unit;
        ud.blok = QStringLiteral("C-07");
        ud.hargaStandar = 250000000;
        d.pilihUnit(ud);
        d.status = KirimStatus::failed;
        d.gagal = QStringLiteral("Unit sudah dipesan.");
        dewi = d.draftId;
        simpan(d);

        PenjualanInput a(QDate(2026, 12, 4));
        a.hp.setTeks(QStringLiteral("0813"));
        anonim = a.draftId;
        for (const QStringList &m : a.masalah())
            kurangAnonim += int(m.size());
        simpan(a);
    }

    QString nama(const QString &id) const
    {
        if (id == budi)
            return QStringLiteral("budi");
        if (id == citra)
            return QStringLiteral("citra");
        if (id == dewi)
            return QStringLiteral("dewi");
        if (id == anonim)
            return QStringLiteral("anonim");
        return QStringLiteral("?");
    }
    QStringList nama(const QList<Draf> &daftar) const
    {
        QStringList n;
        for (const Draf &d : daftar)
            n << nama(d.id);
        return n;
    }
};

// The page in a window of the given width, with a recording opener.
struct Halaman {
    struct Bukaan {
        QList<Draf> draf;
        bool kirim;
    };
    QList<Bukaan> dibuka;
    std::unique_ptr<DraftScreen> w;

    explicit Halaman(int lebar = 1100, bool tampil = true)
    {
        w = std::make_unique<DraftScreen>(sesiUji(), [this](QList<Draf> d, bool kirim) { dibuka.append({d, kirim}); });
        w->resize(lebar, 800);
        if (tampil) {
            w->show();
            [[maybe_unused]] const bool ok = QTest::qWaitForWindowExposed(w.get());
        }
        QTRY_VERIFY(w->dimuat());
    }

    QStringList baris(const Empat &e) const
    {
        QStringList n;
        for (BarisRingkasDraf *b : w->barisTampil())
            n << e.nama(b->ringkas().draf.id);
        return n;
    }
    BarisRingkasDraf *baris(const QString &id) const
    {
        for (BarisRingkasDraf *b : w->barisTampil())
            if (b->ringkas().draf.id == id)
                return b;
        return nullptr;
    }
    template <class T> T *cari(const QString &nama) const
    {
        QList<T *> semua = w->findChildren<T *>(nama);
        for (T *x : semua)
            if (x->isVisibleTo(w.get()))
                return x;
        return semua.isEmpty() ? nullptr : semua.last();
    }
    Tombol *tombol(const QString &nama) const { return cari<Tombol>(nama); }
    DialogMotion *dialog() const { return w->window()->findChild<DialogMotion *>(); }
};

// A window in the page background, as the shell paints it.
class Latar final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Tok::aktif().latarHalaman); }
};

} // namespace

class DraftScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    // The page frame of the sales page, with its guide id.
    void halaman()
    {
        uji::FolderDataUji folder;
        std::unique_ptr<KontenShell> k(DraftScreen::halaman(sesiUji(), {}));
        QCOMPARE(k->hal(), Hal::penjualan);
        QCOMPARE(k->idPanduan(), QStringLiteral("draf"));
        QVERIFY(qobject_cast<DraftScreen *>(k->isi()));
    }

    // Without drafts only the heading and the empty panel show.
    void kosong()
    {
        uji::FolderDataUji folder;
        Halaman h;
        QVERIFY(h.w->data().isEmpty());
        auto *kosong = h.w->findChild<QWidget *>(QStringLiteral("draf.kosong"));
        QVERIFY(kosong && kosong->isVisibleTo(h.w.get()));
        QCOMPARE(h.w->findChild<TeksTema *>(QStringLiteral("draf.kosong.judul"))->teks(),
                 QStringLiteral("Belum ada draf"));
        QCOMPARE(h.w->findChild<TeksTema *>(QStringLiteral("draf.kosong.teks"))->teks(),
                 QStringLiteral("Penjualan yang belum terkirim otomatis tersimpan di sini."));
        QCOMPARE(h.w->findChild<IkonLabel *>(QStringLiteral("draf.kosong.ikon"))->nama(), QStringLiteral("archive"));
        QVERIFY(!h.w->findChild<QWidget *>(QStringLiteral("tabel")));
        auto *aksi = h.w->findChild<QWidget *>(QStringLiteral("draf.aksi"));
        QVERIFY(!aksi || !aksi->isVisibleTo(h.w.get()));
        // The actions do nothing on an empty list.
        h.w->lanjutkan();
        h.w->kirim();
        QVERIFY(h.dibuka.isEmpty());
    }

    // One draft: the count reads "1 draf" and the titles cannot be clicked, wide and narrow.
    void satuDraf_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::newRow("lebar") << 1100;
        QTest::newRow("sempit") << 600;
    }
    void satuDraf()
    {
        QFETCH(int, lebar);
        uji::FolderDataUji folder;
        PenjualanInput p(QDate(2026, 12, 1));
        lengkapkan(p, QStringLiteral("Budi"));
        simpan(p);
        Halaman h(lebar);
        QCOMPARE(h.w->teksJumlah(), QStringLiteral("1 draf"));
        QCOMPARE(h.cari<TeksTema>(QStringLiteral("draf.jumlah"))->teks(), QStringLiteral("1 draf"));
        if (lebar < 720) {
            auto *kepala = h.cari<KepalaDaftar>(QStringLiteral("draf.kepala"));
            QVERIFY(kepala);
            QVERIFY(kepala->sempit());
            QVERIFY(!kepala->tombolUrut());
        } else {
            auto *judul = h.cari<JudulUrut>(QStringLiteral("draf.judul.konsumen"));
            QVERIFY(judul);
            QVERIFY(!judul->bisaKlik());
        }
        h.w->klikUrut(QStringLiteral("konsumen"));
        QVERIFY(!h.w->urut().adaKolom());
    }

    // The header's titles stand over the rows: on a wide window "Konsumen" where the names start
    // and "Total" where the totals end; on a narrow one the sort button ends where the totals end.
    void kepalaDiAtasKolom_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::newRow("lebar") << 1100;
        QTest::newRow("lebar 760") << 760;
        QTest::newRow("sempit") << 600;
        QTest::newRow("sempit 380") << 380;
    }
    void kepalaDiAtasKolom()
    {
        QFETCH(int, lebar);
        uji::FolderDataUji folder;
        const Empat e;
        Halaman h(lebar);
        QVERIFY(uji::tungguGerakDiam(h.w.get()));
        auto *kartu = h.cari<QWidget>(QStringLiteral("tabel"));
        QVERIFY(kartu);
        const auto x = [&](const QWidget *w) { return w->mapTo(kartu, QPoint(0, 0)).x(); };
        QWidget *kiri = nullptr;
        QWidget *kanan = nullptr;
        if (h.w->sempit()) {
            auto *kepala = h.cari<KepalaDaftar>(QStringLiteral("draf.kepala"));
            QVERIFY(kepala && kepala->sempit() && kepala->tombolUrut());
            kanan = kepala->tombolUrut();
        } else {
            kiri = h.cari<JudulUrut>(QStringLiteral("draf.judul.konsumen"));
            kanan = h.cari<JudulUrut>(QStringLiteral("draf.judul.total"));
            QVERIFY(kiri && kanan);
        }
        QCOMPARE(h.w->barisTampil().size(), 4);
        for (BarisRingkasDraf *b : h.w->barisTampil()) {
            auto *nama = b->findChild<QWidget *>(QStringLiteral("draf.baris.judul"));
            auto *angka = b->findChild<QWidget *>(QStringLiteral("draf.baris.total"));
            QVERIFY(nama && angka);
            if (kiri)
                QCOMPARE(x(kiri), x(nama));
            QCOMPARE(x(kanan) + kanan->width(), x(angka) + angka->width());
        }
    }

    // What a row shows for a ready, an incomplete, a failed and an empty draft.
    void isiBaris()
    {
        uji::FolderDataUji folder;
        const Empat e;
        Halaman h;

        BarisRingkasDraf *b = h.baris(e.budi);
        QVERIFY(b);
        QCOMPARE(b->teksJudul(), QStringLiteral("Budi Santoso"));
        const QString diubah = dmy(b->ringkas().draf.diubah.date()) + u' ' + jam(b->ringkas().draf.diubah);
        QCOMPARE(b->teksDetail(), QStringLiteral("A-12 · GRAND CITY timur  ·  Griya  ·  diubah ") + diubah);
        QCOMPARE(b->teksTotal(), rupiah(e.totalBudi));
        QCOMPARE(b->teksStatus(), QStringLiteral("Siap kirim"));
        QCOMPARE(b->warnaStatus(), Tok::aktif().sukses);
        QVERIFY(b->teksGagal().isEmpty());

        b = h.baris(e.citra);
        QCOMPARE(b->teksStatus(), QStringLiteral("%1 belum diisi").arg(e.kurangCitra));
        QCOMPARE(b->warnaStatus(), Tok::aktif().teksRedup);

        b = h.baris(e.dewi);
        QCOMPARE(b->teksStatus(), QStringLiteral("Gagal kirim"));
        QCOMPARE(b->warnaStatus(), Tok::aktif().bahaya);
        QCOMPARE(b->teksGagal(), QStringLiteral("Unit sudah dipesan."));

        b = h.baris(e.anonim);
        QCOMPARE(b->teksJudul(), QStringLiteral("Tanpa nama konsumen"));
        QVERIFY(b->teksDetail().startsWith(QStringLiteral("Belum pilih unit  ·  diubah ")));
        QCOMPARE(b->teksTotal(), QStringLiteral("–"));
        QCOMPARE(b->teksStatus(), QStringLiteral("%1 belum diisi").arg(e.kurangAnonim));
    }

    // The rows in the store's order and under every sort; drafts without a value go last in
    // both directions.
    void urutan_data()
    {
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<bool>("turun");
        QTest::addColumn<QStringList>("hasil");
        const auto l = [](const char *a, const char *b, const char *c, const char *d) {
            return QStringList{QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c),
                               QString::fromLatin1(d)};
        };
        QTest::newRow("toko") << QString() << false << l("anonim", "dewi", "citra", "budi");
        // "citra" is lower case: text compares without case.
        QTest::newRow("konsumen naik") << "konsumen" << false << l("budi", "citra", "dewi", "anonim");
        QTest::newRow("konsumen turun") << "konsumen" << true << l("dewi", "citra", "budi", "anonim");
        QTest::newRow("unit naik") << "unit" << false << l("budi", "citra", "dewi", "anonim");
        QTest::newRow("unit turun") << "unit" << true << l("dewi", "citra", "budi", "anonim");
        QTest::newRow("diubah naik") << "diubah" << false << l("budi", "citra", "dewi", "anonim");
        QTest::newRow("diubah turun") << "diubah" << true << l("anonim", "dewi", "citra", "budi");
        QTest::newRow("status naik") << "status" << false << l("dewi", "citra", "anonim", "budi");
        QTest::newRow("status turun") << "status" << true << l("budi", "anonim", "citra", "dewi");
        QTest::newRow("total naik") << "total" << false << l("budi", "citra", "dewi", "anonim");
        QTest::newRow("total turun") << "total" << true << l("dewi", "citra", "budi", "anonim");
    }
    void urutan()
    {
        QFETCH(QString, kunci);
        QFETCH(bool, turun);
        QFETCH(QStringList, hasil);
        uji::FolderDataUji folder;
        const Empat e;
        QVERIFY(e.kurangCitra < e.kurangAnonim);
        Halaman h;
        if (!kunci.isEmpty()) {
            // Through the column title, as the user does: ascending, then descending.
            auto *judul = h.cari<JudulUrut>(QStringLiteral("draf.judul.") + kunci);
            QVERIFY(judul && judul->bisaKlik());
            judul->klik();
            if (turun)
                h.cari<JudulUrut>(QStringLiteral("draf.judul.") + kunci)->klik();
            QVERIFY(h.w->urut().aktif(kunci));
            QCOMPARE(h.w->urut().turun, turun);
            QVERIFY(h.cari<JudulUrut>(QStringLiteral("draf.judul.") + kunci)->aktif());
        }
        QCOMPARE(h.baris(e), hasil);
        // A third click goes back to the store's order.
        if (turun) {
            h.cari<JudulUrut>(QStringLiteral("draf.judul.") + kunci)->klik();
            QVERIFY(!h.w->urut().adaKolom());
            QCOMPARE(h.baris(e), QStringList({"anonim", "dewi", "citra", "budi"}));
        }
    }

    // The narrow header sorts by the same state through its menu.
    void urutanSempit()
    {
        uji::FolderDataUji folder;
        const Empat e;
        Halaman h(600);
        auto *kepala = h.cari<KepalaDaftar>(QStringLiteral("draf.kepala"));
        QVERIFY(kepala && kepala->sempit() && kepala->tombolUrut());
        QCOMPARE(kepala->kolomUrut(), QList<int>({0, 1, 2, 3, 4}));
        kepala->bukaMenuUrut();
        MenuPil *menu = MenuPil::terbuka(h.w.get());
        QVERIFY(menu);
        QVERIFY(menu->pilih(menu->nilai().at(4)));
        QVERIFY(h.w->urut().aktif(QStringLiteral("total")));
        QCOMPARE(h.baris(e), QStringList({"budi", "citra", "dewi", "anonim"}));
        QTRY_VERIFY(h.cari<KepalaDaftar>(QStringLiteral("draf.kepala")));
        QCOMPARE(h.cari<KepalaDaftar>(QStringLiteral("draf.kepala"))
                     ->teksTombolUrut()
                     .contains(QStringLiteral("Total"), Qt::CaseInsensitive),
                 true);
    }

    // Selection, the labels of the actions and what they open, wide and narrow.
    void pilihDanBuka_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<QString>("lanjutkanKosong");
        QTest::addColumn<QString>("lanjutkanDua");
        QTest::newRow("lebar") << 1100 << "Lanjutkan Semua"
                               << "Lanjutkan";
        QTest::newRow("sempit") << 600 << "Lanjutkan"
                                << "Lanjutkan 2";
    }
    void pilihDanBuka()
    {
        QFETCH(int, lebar);
        QFETCH(QString, lanjutkanKosong);
        QFETCH(QString, lanjutkanDua);
        uji::FolderDataUji folder;
        const Empat e;
        Halaman h(lebar);
        h.w->klikUrut(QStringLiteral("konsumen")); // budi, citra, dewi, anonim

        // Nothing selected: every draft, in the order shown.
        QCOMPARE(h.w->keadaanSemua(), Qt::Unchecked);
        QCOMPARE(h.tombol(QStringLiteral("draf.lanjutkan"))->label(), lanjutkanKosong);
        QCOMPARE(h.tombol(QStringLiteral("draf.kirim"))->label(), QStringLiteral("Kirim Semua"));
        QVERIFY(!h.w->tampilHapus());
        h.tombol(QStringLiteral("draf.lanjutkan"))->klik();
        h.tombol(QStringLiteral("draf.kirim"))->klik();
        QCOMPARE(h.dibuka.size(), 2);
        QCOMPARE(e.nama(h.dibuka[0].draf), QStringList({"budi", "citra", "dewi", "anonim"}));
        QVERIFY(!h.dibuka[0].kirim);
        QCOMPARE(e.nama(h.dibuka[1].draf), QStringList({"budi", "citra", "dewi", "anonim"}));
        QVERIFY(h.dibuka[1].kirim);
        h.dibuka.clear();

        // Two selected through their boxes, the lower row first: they go in row order.
        h.baris(e.anonim)->kotak()->klik();
        h.baris(e.citra)->kotak()->klik();
        QVERIFY(h.baris(e.citra)->dipilih());
        QCOMPARE(h.w->keadaanSemua(), Qt::PartiallyChecked);
        QCOMPARE(h.cari<KotakPilih>(QStringLiteral("draf.pilihSemua"))->keadaan(), Qt::PartiallyChecked);
        QCOMPARE(h.cari<TeksTema>(QStringLiteral("draf.jumlah"))->teks(), QStringLiteral("2 dipilih"));
        QCOMPARE(h.tombol(QStringLiteral("draf.lanjutkan"))->label(), lanjutkanDua);
        QCOMPARE(h.tombol(QStringLiteral("draf.kirim"))->label(), QStringLiteral("Kirim 2"));
        QVERIFY(h.w->tampilHapus());
        QVERIFY(h.tombol(QStringLiteral("draf.hapus"))->isVisibleTo(h.w.get()));
        QVERIFY(h.tombol(QStringLiteral("draf.hapus"))->isEnabled());
        h.tombol(QStringLiteral("draf.kirim"))->klik();
        QCOMPARE(h.dibuka.size(), 1);
        QCOMPARE(e.nama(h.dibuka[0].draf), QStringList({"citra", "anonim"}));
        QVERIFY(h.dibuka[0].kirim);

        // Sorting keeps the selection; the targets follow the new order.
        h.w->klikUrut(QStringLiteral("konsumen")); // descending: dewi, citra, budi, anonim
        QCOMPARE(h.w->pilihan().size(), 2);
        QVERIFY(h.baris(e.citra)->dipilih());
        h.tombol(QStringLiteral("draf.lanjutkan"))->klik();
        QCOMPARE(e.nama(h.dibuka[1].draf), QStringList({"citra", "anonim"}));
        QVERIFY(!h.dibuka[1].kirim);

        // Back from the form, the selection is gone.
        h.w->hide();
        h.w->show();
        QVERIFY(h.w->pilihan().isEmpty());
        QVERIFY(!h.baris(e.citra)->dipilih());
        QCOMPARE(h.w->teksJumlah(), QStringLiteral("4 draf"));
        QCOMPARE(h.tombol(QStringLiteral("draf.kirim"))->label(), QStringLiteral("Kirim Semua"));
        QVERIFY(!h.w->tampilHapus());
        QTRY_VERIFY(!h.tombol(QStringLiteral("draf.hapus"))->isVisibleTo(h.w.get()));

        // The select-all box: all, then none.
        h.cari<KotakPilih>(QStringLiteral("draf.pilihSemua"))->klik();
        QCOMPARE(h.w->keadaanSemua(), Qt::Checked);
        QCOMPARE(h.w->teksJumlah(), QStringLiteral("4 dipilih"));
        h.cari<KotakPilih>(QStringLiteral("draf.pilihSemua"))->klik();
        QCOMPARE(h.w->keadaanSemua(), Qt::Unchecked);
        // From a partial selection it selects every row.
        h.baris(e.budi)->kotak()->klik();
        h.cari<KotakPilih>(QStringLiteral("draf.pilihSemua"))->klik();
        QCOMPARE(h.w->pilihan().size(), 4);
        h.baris(e.budi)->kotak()->klik();
        QVERIFY(!h.w->pilihan().contains(e.budi));

        // A click on a row opens that draft alone, not sending.
        h.dibuka.clear();
        QTest::mouseClick(h.baris(e.dewi), Qt::LeftButton, {}, QPoint(h.baris(e.dewi)->width() / 2, 10));
        QCOMPARE(h.dibuka.size(), 1);
        QCOMPARE(e.nama(h.dibuka[0].draf), QStringList({"dewi"}));
        QVERIFY(!h.dibuka[0].kirim);
    }

    // Deleting asks first; "Batal" keeps drafts and selection, "Hapus" removes them and the
    // list follows the store.
    void hapus()
    {
        uji::FolderDataUji folder;
        const Empat e;
        Halaman h;
        for (const QString &id : {e.budi, e.dewi, e.anonim})
            h.baris(id)->kotak()->klik();
        QCOMPARE(h.w->pilihan().size(), 3);

        h.tombol(QStringLiteral("draf.hapus"))->klik();
        QTRY_VERIFY(h.dialog());
        DialogMotion *d = h.dialog();
        QCOMPARE(d->findChild<TeksTema *>(QStringLiteral("dialog.judul"))->teks(), QStringLiteral("Hapus 3 draf?"));
        QCOMPARE(d->findChild<TeksTema *>(QStringLiteral("dialog.teks"))->teks(),
                 QStringLiteral("Draf yang dihapus tidak bisa dikembalikan."));
        QCOMPARE(d->findChild<Tombol *>(QStringLiteral("dialog.ya"))->label(), QStringLiteral("Hapus"));
        // While it asks, a second delete cannot start.
        QVERIFY(!h.tombol(QStringLiteral("draf.hapus"))->isEnabled());
        d->findChild<Tombol *>(QStringLiteral("dialog.tidak"))->klik();
        QTRY_VERIFY(!h.dialog());
        QTRY_VERIFY(h.tombol(QStringLiteral("draf.hapus"))->isEnabled());
        QCOMPARE(DraftStore(sesiUji()).list().size(), 4);
        QCOMPARE(h.w->pilihan().size(), 3);

        // A click beside the dialog answers no as well.
        h.tombol(QStringLiteral("draf.hapus"))->klik();
        QTRY_VERIFY(h.dialog());
        h.dialog()->tutup();
        QTRY_VERIFY(!h.dialog());
        QCOMPARE(DraftStore(sesiUji()).list().size(), 4);

        QSignalSpy dimuat(h.w.get(), &DraftScreen::dimuatUlang);
        h.tombol(QStringLiteral("draf.hapus"))->klik();
        QTRY_VERIFY(h.dialog());
        h.dialog()->findChild<Tombol *>(QStringLiteral("dialog.ya"))->klik();
        QTRY_COMPARE(h.w->data().size(), 1);
        QVERIFY(dimuat.count() >= 1);
        const QList<Draf> tersisa = DraftStore(sesiUji()).list();
        QCOMPARE(tersisa.size(), 1);
        QCOMPARE(tersisa[0].id, e.citra);
        QCOMPARE(h.baris(e), QStringList({"citra"}));
        QVERIFY(h.w->pilihan().isEmpty());
        QCOMPARE(h.cari<TeksTema>(QStringLiteral("draf.jumlah"))->teks(), QStringLiteral("1 draf"));
        QVERIFY(!h.cari<JudulUrut>(QStringLiteral("draf.judul.konsumen"))->bisaKlik());
    }

    // A deletion that cannot be written says so and keeps the drafts and the selection.
    void hapusGagal()
    {
        uji::FolderDataUji folder;
        PenjualanInput a(QDate(2026, 12, 1));
        lengkapkan(a, QStringLiteral("Ani"));
        simpan(a);
        Halaman h;
        h.baris(a.draftId)->kotak()->klik();
        // The data folder cannot be made any more (a file stands in its way).
        QFile penghalang(folder.path() + QStringLiteral("/berkas"));
        QVERIFY(penghalang.open(QIODevice::WriteOnly));
        penghalang.write("x");
        penghalang.close();
        aturDirektoriDataUji(folder.path() + QStringLiteral("/berkas/data"));

        h.tombol(QStringLiteral("draf.hapus"))->klik();
        QTRY_VERIFY(h.dialog());
        h.dialog()->findChild<Tombol *>(QStringLiteral("dialog.ya"))->klik();
        QTRY_COMPARE(snack::sekarang(h.w.get()), QStringLiteral("Gagal menyimpan draf."));
        QCOMPARE(h.w->data().size(), 1);
        QCOMPARE(h.w->pilihan().size(), 1);
        QVERIFY(h.tombol(QStringLiteral("draf.hapus"))->isEnabled());
    }

    // Changes made elsewhere (the form storing, sending or failing) show at once while the
    // page is shown, and when it comes back while it is covered.
    void ikutiToko()
    {
        uji::FolderDataUji folder;
        PenjualanInput a(QDate(2026, 12, 1));
        lengkapkan(a, QStringLiteral("Ani"));
        simpan(a);
        PenjualanInput b(QDate(2026, 12, 1));
        lengkapkan(b, QStringLiteral("Bayu"));
        simpan(b);
        Halaman h;
        QCOMPARE(h.w->data().size(), 2);
        h.baris(b.draftId)->kotak()->klik();

        // A failed send is stored with its message.
        a.status = KirimStatus::failed;
        a.gagal = QStringLiteral("Waktu habis.");
        simpan(a);
        QTRY_COMPARE(h.baris(a.draftId) ? h.baris(a.draftId)->teksStatus() : QString(), QStringLiteral("Gagal kirim"));
        QCOMPARE(h.baris(a.draftId)->teksGagal(), QStringLiteral("Waktu habis."));
        // A reload keeps the selection of drafts still listed.
        QVERIFY(h.baris(b.draftId)->dipilih());

        // A successful send removes the draft; the selection of a vanished draft is ignored.
        b.status = KirimStatus::success;
        simpan(b);
        QTRY_COMPARE(h.w->data().size(), 1);
        QCOMPARE(h.w->teksJumlah(), QStringLiteral("1 draf"));
        QVERIFY(h.w->dipilih().isEmpty());
        QCOMPARE(h.w->target().size(), 1);

        // Covered by another page: nothing is read until the page shows again.
        h.w->hide();
        const int sebelum = h.w->jumlahMuat();
        PenjualanInput c(QDate(2026, 12, 1));
        lengkapkan(c, QStringLiteral("Cahya"));
        simpan(c);
        uji::tenang(); // a reload is a zero timer away
        QCOMPARE(h.w->jumlahMuat(), sebelum);
        h.w->show();
        QTRY_COMPARE(h.w->data().size(), 2);

        // Sending the last drafts leaves the empty panel.
        a.status = KirimStatus::success;
        c.status = KirimStatus::success;
        QCOMPARE(uji::tunggu(DraftStore(sesiUji()).simpan(QList<const PenjualanInput *>{&a, &c})), 0);
        QTRY_VERIFY(h.w->data().isEmpty());
        QTRY_VERIFY(h.cari<QWidget>(QStringLiteral("draf.kosong")));
    }

    // In the shell: while the form covers the page the selection stays and store changes wait;
    // back from the form the selection is gone and the list is current.
    void dalamShell()
    {
        uji::FolderDataUji folder;
        uji::pasangTokenMemori();
        // Nothing answers there: the shell's own requests fail at once.
        alamat::aturUntukUji(QStringLiteral("http://127.0.0.1:9/api"), QStringLiteral("http://kavera.test"),
                             QStringLiteral("http://127.0.0.1:9"));
        const Empat e;
        ShellHost sh(sesiUji(), new KontenShell(Hal::beranda, new QWidget));
        sh.resize(1280, 800);
        sh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sh));
        QList<QList<Draf>> dibuka;
        QPointer<ShellHost> pSh(&sh);
        KontenShell *halaman = DraftScreen::halaman(sesiUji(), [&dibuka, pSh](QList<Draf> d, bool) {
            dibuka.append(d);
            if (pSh)
                pSh->dorong(new KontenShell(Hal::penjualan, new QWidget));
        });
        auto *w = qobject_cast<DraftScreen *>(halaman->isi());
        sh.dorong(halaman);
        QTRY_VERIFY(w->dimuat());
        QTRY_VERIFY(w->isVisible());
        QCOMPARE(sh.halamanSekarang(), std::optional<Hal>(Hal::penjualan));

        w->pilih(e.budi, true);
        w->pilih(e.citra, true);
        w->kirim();
        QCOMPARE(dibuka.size(), 1);
        QCOMPARE(e.nama(dibuka[0]), QStringList({"citra", "budi"}));
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(w->pilihan().size(), 2);

        // The form sends one of them.
        const int muat = w->jumlahMuat();
        PenjualanInput terkirim = w->dipilih().at(1).draf.toInput();
        terkirim.status = KirimStatus::success;
        simpan(terkirim);
        uji::tenang();
        QCOMPARE(w->jumlahMuat(), muat);

        QVERIFY(sh.kembali());
        QTRY_VERIFY(w->isVisible());
        QVERIFY(w->pilihan().isEmpty());
        QTRY_COMPARE(w->data().size(), 3);
        QVERIFY(!w->baris().isEmpty());
        for (const RingkasDraf &r : w->baris())
            QVERIFY(r.draf.id != e.budi);
    }

    // Only the user's own drafts of the company are listed.
    void pemilik()
    {
        uji::FolderDataUji folder;
        UserSession lain = sesiUji();
        lain.username = QStringLiteral("sari");
        PenjualanInput p(QDate(2026, 12, 1));
        lengkapkan(p, QStringLiteral("Milik Sari"));
        QCOMPARE(uji::tunggu(DraftStore(lain).simpan(QList<const PenjualanInput *>{&p})), 1);
        Halaman h;
        QVERIFY(h.w->data().isEmpty());
    }

    // Pictures of the page for review (LOTWISE_GAMBAR names the folder).
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        uji::FolderDataUji folder;
        const Empat e;
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1280, 600}) {
                for (bool pilih : {false, true}) {
                    Latar jendela;
                    jendela.resize(lebar, 860);
                    auto *w = new DraftScreen(sesiUji(), {}, &jendela);
                    w->setGeometry(jendela.rect());
                    jendela.show();
                    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
                    QTRY_VERIFY(w->dimuat());
                    if (pilih) {
                        w->pilih(e.citra, true);
                        w->pilih(e.dewi, true);
                    }
                    QVERIFY(uji::tungguGerakDiam(&jendela));
                    const QString nama = keluar + QStringLiteral("/draf_") + QString::number(lebar) +
                                         (pilih ? QStringLiteral("_pilih") : QString()) +
                                         (gelap ? QStringLiteral("_gelap.png") : QStringLiteral("_terang.png"));
                    QVERIFY(jendela.grab().save(nama));
                }
            }
        }
        uji::terapkanTema();
        // The question before deleting.
        Latar jendela;
        jendela.resize(1280, 860);
        auto *w = new DraftScreen(sesiUji(), {}, &jendela);
        w->setGeometry(jendela.rect());
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        QTRY_VERIFY(w->dimuat());
        w->pilih(e.citra, true);
        w->pilih(e.dewi, true);
        w->hapusTerpilih();
        QTRY_VERIFY(jendela.findChild<DialogMotion *>());
        QVERIFY(uji::tungguGerakDiam(&jendela));
        QVERIFY(jendela.grab().save(keluar + QStringLiteral("/draf_1280_hapus_terang.png")));
        jendela.findChild<DialogMotion *>()->tutup();
        QVERIFY(uji::tungguGerakDiam(&jendela));
    }
};

QTEST_MAIN(DraftScreenTest)
#include "draft_screen_test.moc"
