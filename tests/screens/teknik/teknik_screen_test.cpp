#include <memory>

#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "models/teknik_ringkas.h"
#include "screens/teknik/kartu_spk.h"
#include "screens/teknik/ringkasan_teknik.h"
#include "screens/teknik/teknik_screen.h"
#include "services/fasilitas_proyek.h"
#include "services/kavera_api.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/json.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"

using namespace lotwise;
using uji::j;
using uji::JawabanUji;

namespace {

const QByteArray kProyek = "/api/Ctrl_11800_list/list_proyek";
const QByteArray kProgres = "/api/Ctrl_3015_progres_pekerjaan_unit/get_all";

QString hari(int mundur)
{
    return QDate::currentDate().addDays(-mundur).toString(Qt::ISODate) + QStringLiteral(" 09:00:00");
}

// One progress row: unit id, block, cluster, progress, days since the update (none: never),
// work order and foreman, and two work items whose percents follow the progress.
boost::json::object baris(int id, const QString &blok, const QString &cluster, double progres,
                          std::optional<int> mundur, const QString &spk, const QString &mandor)
{
    boost::json::array items;
    const double pondasi = std::min(100.0, progres * 2);
    const double atap = std::max(0.0, std::min(100.0, progres * 2 - 100));
    for (const auto &[kid, nama, persen] : {std::tuple{"2", "Pondasi", pondasi}, std::tuple{"10", "Rangka Atap", atap}})
        items.push_back(boost::json::object{{"prop_krj_id", kid},
                                            {"prop_krj_nm", nama},
                                            {"prop_krj_bbt", "50"},
                                            {"prog2_persen", json::keString(QString::number(persen))},
                                            {"prog2_tgl", json::keString(hari(mundur.value_or(400)))},
                                            {"sup_nm", json::keString(mandor)},
                                            {"po_no", json::keString(spk.isEmpty() ? QStringLiteral("-") : spk)}});
    return boost::json::object{
        {"prop_id", json::keString(QString::number(id))},
        {"sprop_blok", json::keString(blok)},
        {"sprop_cluster", json::keString(cluster)},
        {"sprop_type", "36/72"},
        {"prog_real", json::keString(QString::number(progres))},
        {"prog_tgl", json::keString(mundur ? hari(*mundur) : QStringLiteral("0000-00-00 00:00:00"))},
        {"tags_list", boost::json::array{}},
        {"items", std::move(items)}};
}

// Project 14: nine units in two clusters, two work orders and three units without one.
QByteArray jawabanProgres(int varian = 0)
{
    boost::json::array a;
    a.push_back(baris(1, "A-2", "MELATI", 100, 3, "101/SPK", "CV Karya"));
    a.push_back(baris(2, "A-10", "MELATI", 40, 35, "101/SPK", "CV Karya"));
    a.push_back(baris(3, "a-1", "MELATI", 60, 0, "101/SPK", "Budi Santoso"));
    a.push_back(baris(4, "C-3", "ANGGREK", 25, 29, "12/SPK", "Budi Santoso"));
    a.push_back(baris(5, "C-4", "ANGGREK", 0, std::nullopt, "12/SPK", "Budi Santoso"));
    a.push_back(baris(6, "C-5", "ANGGREK", 100, 30, "", ""));
    a.push_back(baris(7, "B-1", "ANGGREK", 80, 2, "", ""));
    a.push_back(baris(8, "B", "MELATI", 10, 31, "", ""));
    if (varian == 1)
        a.push_back(baris(9, "Z-9", "MELATI", 50, 1, "77/SPK", "PT Baru"));
    return QByteArray::fromStdString(json::tulis(boost::json::object{{"status", true}, {"list_data", a}}));
}

QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

QStringList blok(const QList<const ProgresUnit *> &d)
{
    QStringList h;
    for (const ProgresUnit *u : d)
        h << u->blok();
    return h;
}

std::shared_ptr<const PetaFasilitas> peta()
{
    auto p = std::make_shared<PetaFasilitas>();
    // Unit 1 complete; unit 2 with KWH in process; unit 3 without an entry for KWH.
    for (JenisFasilitas j : fasilitas::semua())
        (*p)[QStringLiteral("1")][j] = TahapFasilitas::selesai;
    (*p)[QStringLiteral("2")][JenisFasilitas::kwh] = TahapFasilitas::proses;
    (*p)[QStringLiteral("3")][JenisFasilitas::air] = TahapFasilitas::selesai;
    return p;
}

} // namespace

class TeknikScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    std::unique_ptr<KontenShell> bingkai;
    TeknikScreen *layar = nullptr;

    void buka(int lebar = 1280, bool tunggu = true)
    {
        layar = new TeknikScreen(uji::sesiPenjualan(), QStringLiteral("14"));
        bingkai = std::make_unique<KontenShell>(Hal::teknik, layar);
        bingkai->resize(lebar, 900);
        bingkai->show();
        if (tunggu)
            QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() >= 1, 20000);
    }

    // The facility reads fail (no document types answered): the facility state stays unknown
    // unless a test sets it.
    void tanpaFasilitas() { QTRY_VERIFY(FasilitasProyek::galat.value().has_value()); }

private Q_SLOTS:
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    void init()
    {
        FasilitasProyek::bersihkan();
        kavera = std::make_unique<uji::KaveraUji>();
        uji::terapkanTema();
        kavera->server.jawab(kProyek, JawabanUji::json(j("{'status':true,'daftarProyek':[{'prj_id':'11','prj_nm':"
                                                         "'GRIYA ASRI'},{'prj_id':'14','prj_nm':'TAMAN SARI'}]}")));
        kavera->server.jawab(kProgres, JawabanUji::json(jawabanProgres()));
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
        FasilitasProyek::bersihkan();
    }

    // The given project is loaded; groups by work order, "Tanpa SPK" last, 12 before 101; the
    // header names the load's time; the recap collects every unit.
    void muatDanKelompok()
    {
        buka();
        QCOMPARE(layar->proyekId(), std::optional<QString>(QStringLiteral("14")));
        QCOMPARE(kavera->terakhirKe(kProgres).field(QStringLiteral("prj_id")), QStringLiteral("14"));
        QCOMPARE(layar->data()->size(), 8);
        QVERIFY(layar->subjudul()->teks().startsWith(QStringLiteral("Progres pembangunan unit  ·  diperbarui ")));
        QStringList spk;
        for (const QPointer<QWidget> &w : layar->baris())
            if (auto *g = qobject_cast<GrupSpk *>(w.data()))
                spk << g->spk();
        QCOMPARE(spk, QStringList({"12/SPK", "101/SPK", ""}));
        auto *kepala = layar->findChild<TeksTema *>(QStringLiteral("teknik.kepalaSpk"));
        QVERIFY(kepala);
        QCOMPARE(kepala->teks(), QStringLiteral("2 SPK · 8 unit  ·  klik SPK untuk melihat unitnya"));
        auto *rekap = layar->findChild<teknik::KartuRekap *>(QStringLiteral("teknik.rekap"));
        QVERIFY(rekap);
        QVERIFY(!rekap->buka());
        QCOMPARE(rekap->keterangan()->teks(),
                 QStringLiteral("Rata-rata progres tiap item pekerjaan dari 8 unit yang tampil"));
        QCOMPARE(rekap->tabel()->baris().size(), 2);
        QCOMPARE(rekap->tabel()->baris().at(0).at(0).teks, QStringLiteral("Pondasi"));
        rekap->setBuka(true);
        QVERIFY(layar->rekapBuka());
    }

    // "Selesai 100%" narrows the list, not the tiles, the average or the recap; the chosen
    // tile tapped again returns to "Semua"; the average tile does nothing.
    void statusTidakMenyempitkanRingkasan()
    {
        buka();
        auto ubin = [&](const QString &nama) { return layar->findChild<UbinAngka *>(nama); };
        QCOMPARE(ubin(QStringLiteral("ringkasan.status.0"))->nilai(), QStringLiteral("8"));
        QCOMPARE(ubin(QStringLiteral("ringkasan.status.1"))->nilai(), QStringLiteral("5"));
        QCOMPARE(ubin(QStringLiteral("ringkasan.status.2"))->nilai(), QStringLiteral("3"));
        QCOMPARE(ubin(QStringLiteral("ringkasan.rata"))->nilai(), QStringLiteral("51,9%"));
        ubin(QStringLiteral("ringkasan.status.3"))->klik();
        QCOMPARE(layar->saring(), SaringBangun::selesai);
        QCOMPARE(blok(layar->tampil()), QStringList({"A-2", "C-5"}));
        QCOMPARE(ubin(QStringLiteral("ringkasan.status.0"))->nilai(), QStringLiteral("8"));
        QCOMPARE(ubin(QStringLiteral("ringkasan.rata"))->sub(), std::optional<QString>(QStringLiteral("8 unit")));
        auto *rekap = layar->findChild<teknik::KartuRekap *>(QStringLiteral("teknik.rekap"));
        QVERIFY(rekap->keterangan()->teks().contains(QStringLiteral("dari 8 unit")));
        ubin(QStringLiteral("ringkasan.status.3"))->klik();
        QCOMPARE(layar->saring(), SaringBangun::semua);
        ubin(QStringLiteral("ringkasan.rata"))->klik();
        QCOMPARE(layar->saring(), SaringBangun::semua);
    }

    // Search words in any spacing must all occur; the cluster section needs two clusters;
    // "Hapus semua" resets everything but the search; "Update terlama" puts the never updated
    // first; the narrow natural order of blocks.
    void saringDanUrut()
    {
        buka();
        tanpaFasilitas();
        layar->setCari(QStringLiteral("  c-3   budi "));
        QCOMPARE(blok(layar->tampil()), QStringList({"C-3"}));
        layar->setCari(QStringLiteral("budi"));
        QCOMPARE(blok(layar->tampil()), QStringList({"a-1", "C-3", "C-4"}));
        QStringList judul;
        for (const BagianFilter &b : layar->bagian())
            judul << b.judul;
        QCOMPARE(judul, QStringList({"Cluster", "Status", "Fasilitas", "Urutkan", "Tampilan"}));
        layar->setCluster(QStringLiteral("ANGGREK"));
        layar->setSaring(SaringBangun::mandek);
        layar->setSaringFasilitas(SaringFasilitas::kwh);
        layar->setUrut(UrutBangun::update);
        layar->setPerSpk(false);
        QStringList aktif;
        for (const FilterAktif &f : layar->aktif())
            aktif << f.label;
        QCOMPARE(aktif,
                 QStringList({"Anggrek", "Belum update ≥ 30 hari", "Belum KWH", "Urut: Update terlama", "Per unit"}));
        // While the facility state is unknown "Belum KWH" keeps every unit.
        QCOMPARE(blok(layar->tampil()), QStringList({"C-4"}));
        layar->hapusSemua();
        QCOMPARE(layar->cari(), QStringLiteral("budi"));
        QVERIFY(!layar->cluster());
        QCOMPARE(layar->saring(), SaringBangun::semua);
        QCOMPARE(layar->saringFasilitas(), SaringFasilitas::semua);
        QCOMPARE(layar->urut(), UrutBangun::blok);
        QVERIFY(layar->perSpk());
        layar->setCari(QString());
        QCOMPARE(blok(layar->tampil()), QStringList({"a-1", "A-2", "A-10", "B", "B-1", "C-3", "C-4", "C-5"}));
        layar->setUrut(UrutBangun::update);
        QCOMPARE(blok(layar->tampil()).first(), QStringLiteral("C-4"));
        layar->setUrut(UrutBangun::progres);
        QCOMPARE(blok(layar->tampil()).first(), QStringLiteral("C-4"));
    }

    // The facility tiles follow the facility state: loading, failure with retry, and counts
    // (a unit without an entry counts as belum) with the tile setting "Belum <kind>".
    void fasilitas()
    {
        buka();
        tanpaFasilitas();
        QVERIFY(layar->findChild<QWidget *>(QStringLiteral("ringkasan.fasilitas.gagal")));
        FasilitasProyek::galat = std::nullopt;
        FasilitasProyek::status = peta();
        auto *kwh = layar->findChild<UbinAngka *>(QStringLiteral("ringkasan.fasilitas.KWH"));
        QVERIFY(kwh);
        QCOMPARE(kwh->nilai(), QStringLiteral("1/8"));
        QCOMPARE(kwh->sub(), std::optional<QString>(QStringLiteral("selesai · 1 proses · 6 belum")));
        kwh->klik();
        QCOMPARE(layar->saringFasilitas(), SaringFasilitas::kwh);
        QCOMPARE(layar->tampil().size(), 7);
        // The facility-free set stays whole under the facility filter.
        QCOMPARE(layar->findChild<UbinAngka *>(QStringLiteral("ringkasan.fasilitas.KWH"))->nilai(),
                 QStringLiteral("1/8"));
        // With an empty facility-free set a wide tile reads 0/0 (in the success colour).
        layar->setCari(QStringLiteral("tidak-ada"));
        QCOMPARE(layar->findChild<UbinAngka *>(QStringLiteral("ringkasan.fasilitas.KWH"))->nilai(),
                 QStringLiteral("0/0"));
        auto *p = layar->findChild<PesanLaporan *>(QStringLiteral("teknik.kosong"));
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Tidak ada yang cocok"));
    }

    // A load replaced by a project change while it is held alters neither the rows nor the
    // time in the header: the old rows stay under the loading layer until the new ones come.
    void muatDigantikan()
    {
        buka();
        const QDateTime pertama = *layar->dimuat();
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.jawab(kProgres, JawabanUji::json(jawabanProgres(1)).ditahan(pintu));
        layar->segarkan();
        QTRY_COMPARE(kavera->server.jumlah(kProgres), 2);
        QVERIFY(layar->lapisan()->sibuk());
        QCOMPARE(layar->data()->size(), 8);
        QVERIFY(!layar->tombolMuatUlang()->isEnabled());
        kavera->server.jawab(kProgres, JawabanUji::json(jawabanProgres()));
        layar->pilihProyek(QStringLiteral("11"));
        QVERIFY(!layar->cluster());
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 2, 20000);
        const QDateTime kedua = *layar->dimuat();
        QVERIFY(pertama <= kedua);
        pintu->buka();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahDibuang() == 1, 20000);
        QCOMPARE(layar->jumlahSelesai(), 2);
        QCOMPARE(layar->data()->size(), 8);
        QCOMPARE(layar->dimuat(), std::optional<QDateTime>(kedua));
        QCOMPARE(layar->proyekId(), std::optional<QString>(QStringLiteral("11")));
    }

    // A failure shows the panel with the message; "Coba lagi" loads again.
    void gagal()
    {
        kavera->server.jawab(kProgres, JawabanUji::json(j("{'status':false,'message':'Server sibuk'}")));
        buka();
        auto *p = layar->findChild<PesanLaporan *>(QStringLiteral("teknik.gagal"));
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Gagal memuat progres pembangunan"));
        QCOMPARE(p->pesan(), QStringLiteral("Server sibuk"));
        QVERIFY(!layar->ringkasan());
        kavera->server.jawab(kProgres, JawabanUji::json(jawabanProgres()));
        p->tombolCoba()->klik();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 2, 20000);
        QCOMPARE(layar->data()->size(), 8);
        QVERIFY(layar->ringkasan());
        QVERIFY(layar->teksStatus().contains(QStringLiteral("diperbarui ")));

        // A reload that fails after a good one names no update time over its failure panel.
        kavera->server.jawab(kProgres, JawabanUji::json(j("{'status':false,'message':'Server sibuk'}")));
        layar->segarkan();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 3, 20000);
        QVERIFY(layar->findChild<PesanLaporan *>(QStringLiteral("teknik.gagal")));
        QVERIFY(!layar->dimuat());
        QVERIFY2(!layar->teksStatus().contains(QStringLiteral("diperbarui")), qPrintable(layar->teksStatus()));
    }

    // "tidak ditemukan" reads as no rows: "Belum ada data".
    void kosong()
    {
        kavera->server.jawab(kProgres, JawabanUji::json(j("{'status':false,'message':'Data tidak ditemukan'}")));
        buka();
        auto *p = layar->findChild<PesanLaporan *>(QStringLiteral("teknik.kosong"));
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Belum ada data"));
        QCOMPARE(p->pesan(), QStringLiteral("Belum ada progres pembangunan di proyek ini."));
    }

    // The narrow cards: the progress card's average and count, the pills, the facility columns
    // "…" without a map.
    void sempit()
    {
        buka(600);
        auto *kartu = layar->findChild<teknik::KartuProgresHp *>();
        QVERIFY(kartu);
        QCOMPARE(kartu->teksRata(), QStringLiteral("51,9%"));
        QCOMPARE(kartu->teksJumlah(), QStringLiteral("8 unit"));
        auto *kolom = layar->findChild<teknik::KolomFasilitasHp *>(QStringLiteral("ringkasan.kolom.KWH"));
        QVERIFY(kolom);
        QCOMPARE(kolom->teksNilai(), QStringLiteral("…"));
    }

    // The scroll area ends at the content (its height for the viewport's width) or fills the
    // viewport, wide and narrow, the recap open or shut.
    void gulirBerakhirDiIsi_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::newRow("lebar") << 1280;
        QTest::newRow("sempit") << 600;
    }
    void gulirBerakhirDiIsi()
    {
        QFETCH(int, lebar);
        buka(lebar);
        QVERIFY(uji::tungguGerakDiam(bingkai.get()));
        auto *gulir = bingkai->findChild<QScrollArea *>(QStringLiteral("teknik.gulir"));
        QVERIFY(gulir && gulir->widget());
        // The content's height, and what it should be.
        const auto tinggi = [&] {
            QWidget *isi = gulir->widget();
            return std::pair(isi->height(), std::max(gulir->viewport()->height(), isi->heightForWidth(isi->width())));
        };
        QTRY_COMPARE(tinggi().first, tinggi().second);
        auto *rekap = bingkai->findChild<teknik::KartuRekap *>(QStringLiteral("teknik.rekap"));
        QVERIFY(rekap);
        rekap->setBuka(!rekap->buka());
        QVERIFY(uji::tungguGerakDiam(bingkai.get()));
        QTRY_COMPARE(tinggi().first, tinggi().second);
        // As the window system shows it after the recap changed and the page scrolled to its end.
        if (const QString keluar = uji::folderGambar(); !keluar.isEmpty()) {
            QScrollBar *bar = gulir->verticalScrollBar();
            while (bar->value() < bar->maximum()) {
                bar->setValue(bar->value() + 37);
                QTest::qWait(5);
            }
            uji::tenang();
            const QPixmap grab = bingkai->screen()->grabWindow(bingkai->winId());
            QVERIFY(grab.isNull() || grab.save(keluar + QStringLiteral("/teknik_gulir_akhir_%1.png").arg(lebar)));
        }
    }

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
                buka(lebar);
                FasilitasProyek::galat = std::nullopt;
                FasilitasProyek::status = peta();
                bingkai->resize(lebar, lebar > 700 ? 1100 : 1400);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/teknik_spk_"_qs + akhir));
                if (auto *r = layar->findChild<teknik::KartuRekap *>(QStringLiteral("teknik.rekap")))
                    r->setBuka(true);
                layar->setPerSpk(false);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/teknik_unit_"_qs + akhir));
            }
        }
        uji::terapkanTema();
    }
};

QTEST_MAIN(TeknikScreenTest)
#include "teknik_screen_test.moc"
