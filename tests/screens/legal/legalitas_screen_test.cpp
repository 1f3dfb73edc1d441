#include <memory>
#include <mutex>

#include <QLineEdit>
#include <QTest>

#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "screens/legal/form_berkas.h"
#include "screens/legal/legalitas_bagian.h"
#include "screens/legal/legalitas_screen.h"
#include "services/kavera_api.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/json.h"
#include "widgets/kotak_centang.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tabel_geser.h"

using namespace lotwise;
using uji::j;
using uji::JawabanUji;

namespace {

const QByteArray kProyek = "/api/Ctrl_11800_list/list_proyek";
const QByteArray kJenis = "/api/Berkas_unit/get_dokumen";
const QByteArray kDetail = "/api/Berkas_unit/get_detail";

// Five legal types and a facility type (left out of the grid), as Kavera lists them.
const char *kDaftarJenis = "{'status':true,'list_data':["
                           "{'lt_id':'1','lt_kd':'biaya_Sertifikat','lt_nm':'SERTIFIKAT'},"
                           "{'lt_id':'2','lt_kd':'biaya_imb','lt_nm':'IMB'},"
                           "{'lt_id':'6','lt_kd':'fas_kwh','lt_nm':' kwh '},"
                           "{'lt_id':'3','lt_kd':'biaya_ajb','lt_nm':'AJB'},"
                           "{'lt_id':'4','lt_kd':'biaya_pbb','lt_nm':'PBB'},"
                           "{'lt_id':'5','lt_kd':'biaya_bphtb','lt_nm':'BPHTB'}]}";

// The rows of one type: unit i (1-based, "U01"…) of n; every third unit signed, the state of
// unit i in type t cycling through "1", "2", "" so that every state shows, and type 5 only for
// the even units.
QByteArray barisJenis(int t, int n)
{
    boost::json::array a;
    for (int i = 1; i <= n; ++i) {
        if (t == 5 && i % 2 == 1)
            continue;
        const QString id = QStringLiteral("U%1").arg(i, 2, 10, QChar(u'0'));
        const char *status[] = {"1", "2", ""};
        boost::json::object o;
        o["sprop_id"] = json::keString(id);
        o["sprop_blok"] = json::keString(QStringLiteral("A-%1").arg(i));
        o["sprop_cluster"] = "MELATI";
        o["cus_nm"] = i % 5 == 0 ? "" : json::keString(QStringLiteral("Konsumen %1").arg(i));
        o["arkon_no"] = json::keString(QStringLiteral("KTR/%1").arg(i));
        o["isAkad"] = i % 3 == 0 ? "1" : "0";
        o["tgl_akad"] = i % 3 == 0 ? "2025-06-11" : "0000-00-00";
        o["plt_status"] = status[(i + t) % 3];
        o["plt_no"] = (i + t) % 3 == 0 ? json::keString(QStringLiteral("NO-%1-%2").arg(t).arg(i)) : "-";
        o["plt_tgl"] = "2025-01-02";
        o["plt_tgls"] = (i + t) % 3 == 0 ? "2025-03-04" : "0000-00-00";
        o["plt_ket"] = "-";
        a.push_back(std::move(o));
    }
    return QByteArray::fromStdString(json::tulis(boost::json::object{{"status", true}, {"list_data", a}}));
}

// Answers the rows of each type, for n units; a type may be held behind its gate or refused.
struct Detail {
    std::mutex m;
    int n = 12;
    QHash<QString, std::shared_ptr<uji::PintuUji>> pintu;
    QSet<QString> tolak;
};

UserSession sesi()
{
    UserSession s = uji::sesiPenjualan();
    s.perusahaan = QStringLiteral("PT Karya Sentosa");
    return s;
}

QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

// The body cell of the table at this column key and row.
QWidget *sel(TabelGeser *t, const QString &kunci, int baris)
{
    for (QWidget *w : t->findChildren<QWidget *>(QStringLiteral("selGeser")))
        if (w->property("kunci").toString() == kunci && w->property("baris").toInt() == baris && w->isVisible())
            return w;
    return nullptr;
}

struct Panggilan {
    QStringList unit;
    QString jenis;
};

} // namespace

class LegalitasScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    std::shared_ptr<Detail> detail;
    std::unique_ptr<KontenShell> bingkai;
    LegalitasScreen *layar = nullptr;
    QList<Panggilan> form;
    bool hasilForm = true;

    void buka(int lebar = 1280, bool tunggu = true, std::optional<QString> jenis = std::nullopt,
              SaringBerkas saring = SaringBerkas::semua, SaringAkad akad = SaringAkad::semua)
    {
        AwalLegalitas awal;
        awal.proyekId = QStringLiteral("14");
        awal.jenis = std::move(jenis);
        awal.saring = saring;
        awal.akad = akad;
        layar = new LegalitasScreen(sesi(), std::move(awal));
        bingkai = std::make_unique<KontenShell>(Hal::legal, layar);
        bingkai->resize(lebar, 860);
        bingkai->show();
        if (tunggu)
            QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() >= 1, 20000);
    }

    QStringList idTampil() const
    {
        QStringList h;
        for (qsizetype i : layar->tampil())
            h << layar->data()->unit.at(i).id();
        return h;
    }

private Q_SLOTS:
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        uji::terapkanTema();
        kavera->server.jawab(kProyek, JawabanUji::json(j("{'status':true,'daftarProyek':[{'prj_id':'11','prj_nm':"
                                                         "'GRIYA ASRI'},{'prj_id':'14','prj_nm':'TAMAN SARI'}]}")));
        kavera->server.jawab(kJenis, JawabanUji::json(j(kDaftarJenis)));
        detail = std::make_shared<Detail>();
        std::shared_ptr<Detail> d = detail;
        kavera->server.jawabDengan([d](const uji::PermintaanTercatat &p) {
            if (p.path != kDetail)
                return JawabanUji::dengan(404, "{}");
            const QString lt = p.field(QStringLiteral("lt_id"));
            std::lock_guard lk(d->m);
            if (d->tolak.contains(lt))
                return JawabanUji::json(j("{'status':false,'message':'Server sibuk'}"));
            JawabanUji a = JawabanUji::json(barisJenis(lt.toInt(), d->n));
            if (const auto g = d->pintu.value(lt))
                a = a.ditahan(g);
            return a;
        });
        form.clear();
        hasilForm = true;
        LegalitasScreen::pembukaForm() = [this](QWidget *, QList<BerkasUnit> rows, JenisDokumen jenis, QString,
                                                std::shared_ptr<KaveraApi>) -> QCoro::Task<std::optional<bool>> {
            Panggilan p;
            for (const BerkasUnit &b : rows)
                p.unit << b.unitId();
            p.jenis = jenis.id;
            form.append(p);
            co_return hasilForm;
        };
    }

    void cleanup()
    {
        bingkai.reset();
        layar = nullptr;
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        kavera.reset();
    }

    // Four reads in flight, taken in type order; the facility type is never read; the progress
    // counts the types fetched.
    // A paper in process shows its whole filing date in the grid at every width.
    void tanggalAjuUtuh_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::newRow("1280") << 1280;
        QTest::newRow("1920") << 1920;
        QTest::newRow("800") << 800;
    }
    void tanggalAjuUtuh()
    {
        QFETCH(int, lebar);
        buka(lebar);
        QVERIFY(uji::tungguGerakDiam(bingkai.get()));
        int proses = 0;
        const QList<legal::SelDokumen *> sel = bingkai->findChildren<legal::SelDokumen *>();
        for (const legal::SelDokumen *s : sel) {
            if (!s->baris2().startsWith(u"diajukan "))
                continue;
            ++proses;
            QCOMPARE(s->baris2(), QStringLiteral("diajukan 02/01/2025"));
            QCOMPARE(s->baris2Tampil(), s->baris2());
        }
        QVERIFY(proses > 0);
    }

    void muatEmpatSekaligus()
    {
        for (const char *lt : {"1", "2", "3", "4", "5"})
            detail->pintu.insert(QString::fromLatin1(lt), std::make_shared<uji::PintuUji>());
        buka(1280, false);
        QTRY_COMPARE(kavera->server.jumlah(kDetail), 4);
        QCOMPARE(layar->teksMemuat(), QStringLiteral("Memuat legalitas unit (0 dari 5 jenis dokumen)"));
        QVERIFY(layar->lapisan()->sibuk());
        QStringList urut;
        for (const uji::PermintaanTercatat &p : kavera->ke(kDetail))
            urut << p.field(QStringLiteral("lt_id"));
        urut.sort();
        QCOMPARE(urut, QStringList({"1", "2", "3", "4"}));
        detail->pintu.value(QStringLiteral("2"))->buka();
        QTRY_COMPARE(kavera->server.jumlah(kDetail), 5);
        QCOMPARE(kavera->ke(kDetail).last().field(QStringLiteral("lt_id")), QStringLiteral("5"));
        QTRY_COMPARE(layar->diambil(), 1);
        QCOMPARE(layar->lapisan()->pesan(), QStringLiteral("Memuat legalitas unit (1 dari 5 jenis dokumen)"));
        for (const auto &g : std::as_const(detail->pintu))
            g->buka();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 1, 20000);
        QCOMPARE(layar->data()->jenis.size(), 5);
        QCOMPARE(layar->data()->unit.size(), 12);
        QCOMPARE(kavera->server.jumlah(kDetail), 5);
        QVERIFY(layar->tabel());
        QVERIFY(layar->tombolTemplate()->isEnabled());
    }

    // A failed type fails the load once the others have drained; the panel retries.
    void muatGagal()
    {
        detail->tolak.insert(QStringLiteral("2"));
        buka();
        QCOMPARE(kavera->server.jumlah(kDetail), 5);
        QCOMPARE(layar->judulKosong(), std::optional<QString>(QStringLiteral("Gagal memuat legalitas")));
        auto *p = layar->findChild<PesanKosong *>(QStringLiteral("legal.gagal"));
        QVERIFY(p);
        QCOMPARE(p->pesan(), QStringLiteral("Server sibuk"));
        QVERIFY(!layar->tombolImpor()->isEnabled());
        {
            std::lock_guard lk(detail->m);
            detail->tolak.clear();
        }
        p->tombolCoba()->klik();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 2, 20000);
        QVERIFY(layar->data());
        QVERIFY(!layar->judulKosong());
        QVERIFY(layar->teksSubjudul().contains(QStringLiteral("diperbarui ")));

        // A reload that fails after a good one names no update time over its failure panel.
        {
            std::lock_guard lk(detail->m);
            detail->tolak.insert(QStringLiteral("2"));
        }
        layar->segarkan();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 3, 20000);
        QCOMPARE(layar->judulKosong(), std::optional<QString>(QStringLiteral("Gagal memuat legalitas")));
        QVERIFY(!layar->dimuat());
        QVERIFY2(!layar->teksSubjudul().contains(QStringLiteral("diperbarui")), qPrintable(layar->teksSubjudul()));
    }

    // A load started while another runs: the old one's reads no longer move the progress, and
    // only the new one's result is shown.
    void muatBaruMenggantikan()
    {
        auto lama = std::make_shared<uji::PintuUji>();
        detail->pintu.insert(QStringLiteral("1"), lama);
        buka(1280, false);
        // Every type but the held one comes back.
        QTRY_COMPARE(layar->diambil(), 4);
        QCOMPARE(kavera->server.jumlah(kDetail), 5);
        {
            std::lock_guard lk(detail->m);
            detail->pintu.clear();
        }
        layar->segarkan();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 1, 20000);
        QCOMPARE(layar->diambil(), 5);
        lama->buka();
        QTRY_COMPARE(kavera->server.jumlah(kDetail), 10);
        uji::tenang();
        QCOMPARE(layar->diambil(), 5);
        QCOMPARE(layar->jumlahSelesai(), 1);
    }

    void tanpaJenis_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::newRow("kosong") << j("{'status':false,'message':'Data tidak ditemukan'}");
        QTest::newRow("hanya fasilitas") << j("{'status':true,'list_data':[{'lt_id':'7','lt_nm':'SALURAN'},"
                                              "{'lt_id':'8','lt_nm':'JALAN'}]}");
    }
    void tanpaJenis()
    {
        QFETCH(QByteArray, jawaban);
        kavera->server.jawab(kJenis, JawabanUji::json(jawaban));
        buka();
        QCOMPARE(layar->judulKosong(), std::optional<QString>(QStringLiteral("Dokumen legalitas belum diatur")));
        QCOMPARE(kavera->server.jumlah(kDetail), 0);
        QVERIFY(!layar->tombolTemplate()->isEnabled());
    }

    // The tiles count the units of the signing and search filters; tapping one filters, tapping
    // it again returns to all.
    void ubinDanSaring()
    {
        buka();
        QCOMPARE(layar->ubin().size(), 4);
        QCOMPARE(layar->ubin()[0]->label(), QStringLiteral("Total Unit"));
        QCOMPARE(layar->ubin()[0]->nilai(), 12);
        const HitungLegal h = layar->hitung();
        QCOMPARE(layar->ubin()[1]->nilai(), h.belum);
        QCOMPARE(layar->ubin()[3]->nilai(), h.tersedia);
        // No unit has every paper available (type 5 is missing for odd units).
        QCOMPARE(h.tersedia, 0);
        layar->ubin()[2]->klik();
        QCOMPARE(layar->saring(), SaringBerkas::proses);
        QVERIFY(layar->ubin()[2]->aktif());
        layar->ubin()[2]->klik();
        QCOMPARE(layar->saring(), SaringBerkas::semua);

        layar->pilihJenis(QStringLiteral("1"));
        QCOMPARE(layar->ubin()[3]->label(), QStringLiteral("Tersedia · Sertifikat"));
        layar->pilihSaring(SaringBerkas::tersedia);
        // Units 2, 5, 8 and 11 have their certificate available ((i + 1) % 3 == 0).
        QCOMPARE(idTampil(), QStringList({"U02", "U05", "U08", "U11"}));
        QCOMPARE(layar->aktif().size(), 2);
        layar->pilihAkad(SaringAkad::akad);
        QVERIFY(idTampil().isEmpty());
        QCOMPARE(layar->judulKosong(), std::optional<QString>(QStringLiteral("Tidak ada yang cocok")));
        layar->barFilter()->perbarui(layar->aktif());
        layar->pilihAkad(SaringAkad::semua);
        layar->pilihSaring(SaringBerkas::semua);
        layar->pilihJenis(std::nullopt);
        // Two words with blanks around them, in any order; a paper's number is searchable.
        QTest::keyClicks(layar->fieldCari(), QStringLiteral("  no-3-3   a-3 "));
        QTRY_COMPARE(idTampil(), QStringList({"U03"}));
        QCOMPARE(layar->ubin()[0]->nilai(), 1);
    }

    // 50 units a page; a filter change returns to the first; a page beyond the end after a
    // reload shows the last one.
    void halaman()
    {
        detail->n = 51;
        buka();
        QCOMPARE(layar->nomorHalaman()->total(), 51);
        QCOMPARE(NomorHalaman::jumlahHalaman(51), 2);
        layar->setHalaman(1);
        QCOMPARE(layar->halamanKini(), 1);
        QVERIFY(sel(layar->tabel(), QStringLiteral("dok-1"), 0));
        QVERIFY(!sel(layar->tabel(), QStringLiteral("dok-1"), 1));
        layar->pilihAkad(SaringAkad::akad);
        QCOMPARE(layar->halamanKini(), 0);
        layar->pilihAkad(SaringAkad::semua);
        layar->setHalaman(1);
        {
            std::lock_guard lk(detail->m);
            detail->n = 30;
        }
        layar->segarkan();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 2, 20000);
        QCOMPARE(layar->halamanKini(), 0);
    }

    // Sorting by a paper puts "Belum Ada" first, then "Proses", then "Tersedia"; by customer the
    // unsold units last.
    void urut()
    {
        buka();
        layar->urutkan(QStringLiteral("dok-5"));
        QList<int> nilai;
        for (qsizetype i : layar->tampil())
            nilai << int(layar->data()->unit.at(i).status(QStringLiteral("5")));
        // belum (2 in the enum, no row included), then proses (1), then tersedia (0).
        QCOMPARE(nilai, QList<int>({2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 0, 0}));
        QCOMPARE(idTampil().first(), QStringLiteral("U01")); // no row: counts as belum
        QCOMPARE(idTampil().last(), QStringLiteral("U10"));
        layar->urutkan(QStringLiteral("konsumen"));
        QVERIFY(idTampil().last() == QStringLiteral("U10") || idTampil().last() == QStringLiteral("U05"));
        layar->urutkan(QStringLiteral("konsumen"));
        QVERIFY(idTampil().first() == QStringLiteral("U10") || idTampil().first() == QStringLiteral("U05"));
    }

    // A click on a cell opens the form for that paper; after a save only its type is read
    // again and the cell shows the new row.
    void ubahSatu()
    {
        buka();
        const int sebelum = kavera->server.jumlah(kDetail);
        QWidget *c = sel(layar->tabel(), QStringLiteral("dok-2"), 0);
        QVERIFY(c);
        QTest::mouseClick(c, Qt::LeftButton);
        QTRY_COMPARE(form.size(), 1);
        QCOMPARE(form[0].unit, QStringList({"U01"}));
        QCOMPARE(form[0].jenis, QStringLiteral("2"));
        QTRY_COMPARE(kavera->server.jumlah(kDetail), sebelum + 1);
        QCOMPARE(kavera->terakhirKe(kDetail).field(QStringLiteral("lt_id")), QStringLiteral("2"));
        QTRY_COMPARE(layar->jumlahSelesai(), 2);
        // A cancelled form changes nothing.
        hasilForm = false;
        QTest::mouseClick(sel(layar->tabel(), QStringLiteral("dok-1"), 0), Qt::LeftButton);
        QTRY_COMPARE(form.size(), 2);
        uji::tenang();
        QCOMPARE(kavera->server.jumlah(kDetail), sebelum + 1);
        // A unit without a row of the type cannot be clicked.
        QTest::mouseClick(sel(layar->tabel(), QStringLiteral("dok-5"), 0), Qt::LeftButton);
        uji::tenang();
        QCOMPARE(form.size(), 2);
    }

    // Five selected units of which two have no row of the type: the form opens for three; the
    // selection survives filters and clears after the save.
    void ubahMassal()
    {
        buka();
        for (const char *u : {"U01", "U02", "U03", "U04", "U05"})
            layar->pilihUnit(QString::fromLatin1(u));
        layar->pilihAkad(SaringAkad::akad);
        QCOMPARE(layar->terpilih().size(), 5);
        QVERIFY(layar->bilahPilihan()->tampil());
        QCOMPARE(layar->bilahPilihan()->tombolUbah()->label(), QStringLiteral("Ubah Dokumen 5 Unit"));
        const JenisDokumen bphtb = layar->data()->jenis.at(4);
        QCOMPARE(bphtb.id, QStringLiteral("5"));
        [](LegalitasScreen *l, JenisDokumen j) -> QCoro::Task<void> {
            QCoro::Task<void> t = l->ubah(l->terpilih(), j);
            co_await std::move(t);
        }(layar, bphtb);
        QTRY_COMPARE(form.size(), 1);
        QCOMPARE(form[0].unit, QStringList({"U02", "U04"}));
        QTRY_VERIFY(layar->pilihan().isEmpty());
        QTRY_VERIFY(!layar->bilahPilihan()->tampil());
        // None of the selected units has a row: nothing opens.
        layar->pilihUnit(QStringLiteral("U01"));
        layar->pilihUnit(QStringLiteral("U03"));
        [](LegalitasScreen *l, JenisDokumen j) -> QCoro::Task<void> {
            QCoro::Task<void> t = l->ubah(l->terpilih(), j);
            co_await std::move(t);
        }(layar, bphtb);
        uji::tenang();
        QCOMPARE(form.size(), 1);
    }

    // The header box selects the filtered units of every page, and takes them out again.
    void pilihSemua()
    {
        detail->n = 60;
        buka();
        layar->pilihAkad(SaringAkad::akad);
        auto *kotak = layar->tabel()->findChild<KotakCentang *>(QStringLiteral("legal.pilihSemua"));
        QVERIFY(kotak);
        QCOMPARE(kotak->toolTip(), QStringLiteral("Pilih semua 20 unit yang tampil"));
        layar->pilihSemua();
        QCOMPARE(layar->pilihan().size(), 20);
        kotak = layar->tabel()->findChild<KotakCentang *>(QStringLiteral("legal.pilihSemua"));
        QCOMPARE(kotak->keadaan(), Qt::Checked);
        QCOMPARE(kotak->toolTip(), QStringLiteral("Batal pilih 20 unit"));
        layar->pilihAkad(SaringAkad::semua);
        kotak = layar->tabel()->findChild<KotakCentang *>(QStringLiteral("legal.pilihSemua"));
        QCOMPARE(kotak->keadaan(), Qt::PartiallyChecked);
        layar->pilihAkad(SaringAkad::akad);
        layar->pilihSemua();
        QVERIFY(layar->pilihan().isEmpty());
    }

    void jenisAwal_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("harap");
        QTest::newRow("cocok tanpa kapital") << "BIAYA_IMB"
                                             << "2";
        QTest::newRow("tak ada") << "biaya_roya"
                                 << "";
    }
    void jenisAwal()
    {
        QFETCH(QString, kode);
        QFETCH(QString, harap);
        buka(1280, true, kode, SaringBerkas::belum, SaringAkad::belumAkad);
        QCOMPARE(layar->jenisPilih().value_or(QString()), harap);
        QCOMPARE(layar->saring(), SaringBerkas::belum);
        QCOMPARE(layar->akad().nilai(), SaringAkad::belumAkad);
        // Applied once: a cleared type stays cleared after a reload.
        layar->pilihJenis(std::nullopt);
        layar->segarkan();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 2, 20000);
        QVERIFY(!layar->jenisPilih());
    }

    // Pictures for review (LOTWISE_GAMBAR names the folder): the grid, with the selection bar,
    // the empty state and the failure, wide and narrow, light and dark.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            for (int lebar : {1280, 600}) {
                cleanup();
                init();
                uji::terapkanTema(gelap);
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                detail->n = 14;
                buka(lebar);
                bingkai->resize(lebar, lebar > 700 ? 860 : 1000);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/legal_grid_"_qs + akhir));
                layar->pilihJenis(QStringLiteral("2"));
                layar->pilihUnit(QStringLiteral("U02"));
                layar->pilihUnit(QStringLiteral("U03"));
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/legal_pilih_"_qs + akhir));
                layar->batalPilih();
                QTest::keyClicks(layar->fieldCari(), QStringLiteral("tidak-ada"));
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/legal_kosong_"_qs + akhir));
                {
                    std::lock_guard lk(detail->m);
                    detail->tolak.insert(QStringLiteral("3"));
                }
                layar->segarkan();
                QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 2, 20000);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/legal_gagal_"_qs + akhir));
            }
        }
        uji::terapkanTema();
    }
};

QTEST_MAIN(LegalitasScreenTest)
#include "legalitas_screen_test.moc"
