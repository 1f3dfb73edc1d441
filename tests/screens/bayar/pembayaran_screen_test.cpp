// The payments page against the real sandbox process: the contracts of a project with what each
// has paid and owes, the tiles and counts, the status filter and the search, the history of a
// period, the rows' taps, and the page's pictures for review.
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <memory>

#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "lingkungan_sandbox.h"
#include "models/bayar.h"
#include "models/bayar_daftar.h"
#include "models/booking_fee.h"
#include "models/data_bayar.h"
#include "screens/bayar/bayar_tabel.h"
#include "screens/bayar/pembayaran_screen.h"
#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/bilah_progres.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tooltip_polos.h"
#include "widgets/ubin_ringkas.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

const QString kProyek = QStringLiteral("17");

QStringList idKontrak(const QList<KontrakBayar> &d)
{
    QStringList h;
    for (const KontrakBayar &k : d)
        h.append(k.id());
    return h;
}

// What the page was asked to open, and what the dialogs answer.
struct Catatan {
    QStringList rincian; // arkon_id of each contract detail opened
    QStringList form;    // arkon_id and project id of each payment form opened
    bool bayarDariRincian = false;
    bool simpan = false;
};

} // namespace

class PembayaranScreenTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> folderData;
    UserSession sesi;
    std::shared_ptr<KaveraApi> api;
    std::unique_ptr<KontenShell> bingkai;
    PembayaranScreen *layar = nullptr;
    uji::PenjagaHook penjaga;
    std::shared_ptr<Catatan> catatan;

    void buka(int lebar = 1280, int tinggi = 860)
    {
        bingkai.reset(PembayaranScreen::halaman(sesi, kProyek));
        layar = qobject_cast<PembayaranScreen *>(bingkai->isi());
        QVERIFY(layar);
        bingkai->resize(lebar, tinggi);
        bingkai->show();
        QVERIFY(tungguMuat(0));
    }

    bool tungguMuat(int sebelum)
    {
        return tungguSampai(
            [&] {
                return layar && layar->jumlahSelesai() > sebelum && !layar->sibukKontrak() && !layar->sibukRiwayat();
            },
            20000);
    }

    // The project's contracts and reckoning as Kavera holds them.
    QList<KontrakBayar> kontrakKavera()
    {
        QList<KontrakBayar> hasil;
        for (const KontrakBayar &k : tunggu(api->fetchKontrakBayar(kProyek)))
            if (k.aktif())
                hasil.append(k);
        return hasil;
    }
    DataBayar dataKavera()
    {
        return DataBayar(tunggu(api->fetchPembayaran(QDate(2000, 1, 1), kProyek, QDate(2100, 1, 1))),
                         tunggu(api->fetchPenerimaanBf(kProyek)));
    }

    void gambar(const QString &nama)
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty() || !bingkai)
            return;
        QVERIFY(uji::tungguGerakDiam(bingkai.get()));
        QPixmap pm(bingkai->size());
        pm.fill(Tok::aktif().latarHalaman);
        bingkai->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(pm.save(folder + u"/bayar_"_qs + nama + u".png"_qs));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        DialogMotion::durasiMs() = 1;
        folderData = std::make_unique<uji::FolderDataUji>();
        sesi = tunggu(AuthService::login("KRS", "demo123", "kasir"));
        api = std::make_shared<KaveraApi>(sesi);
    }

    void init()
    {
        uji::terapkanTema();
        catatan = std::make_shared<Catatan>();
        std::shared_ptr<Catatan> c = catatan;
        penjaga.ganti(
            PembayaranScreen::pembukaRincian(),
            [c](QWidget *, std::shared_ptr<KaveraApi>, KontrakBayar k, HasilBersama<DataBayar> d) -> QCoro::Task<bool> {
                // The detail gets the page's pending reckoning, the same object the list reads.
                const DataBayar data = co_await d;
                Q_UNUSED(data);
                c->rincian.append(k.id());
                co_return c->bayarDariRincian;
            });
        penjaga.ganti(PembayaranScreen::pembukaForm(),
                      [c](QWidget *, std::shared_ptr<KaveraApi>, KontrakBayar k, Proyek p) -> QCoro::Task<bool> {
                          c->form.append(k.id() + u'@' + p.id);
                          co_return c->simpan;
                      });
    }

    void cleanup()
    {
        bingkai.reset();
        layar = nullptr;
        penjaga.pulihkan();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        uji::tungguJaringanSepi();
    }

    // The contracts with their paid and remaining amounts, the tiles and the status counts, as
    // Kavera's lists give them; the history of "Semua" from 1 January 2015, newest first.
    void daftarDanUbin()
    {
        buka();
        QCOMPARE(layar->proyek()->id, kProyek);
        const QList<KontrakBayar> kontrak = kontrakKavera();
        const DataBayar data = dataKavera();
        QVERIFY(!kontrak.isEmpty());
        QCOMPARE(idKontrak(*layar->kontrak()), idKontrak(kontrak));
        QCOMPARE(layar->barisKontrak().size(), kontrak.size());

        qint64 total = 0, dibayar = 0, lunas = 0;
        for (const KontrakBayar &k : kontrak) {
            total += k.totalTagihan();
            dibayar += data.dibayar(k);
            lunas += data.sisa(k) <= 0 ? 1 : 0;
        }
        QCOMPARE(layar->ubin().size(), 3);
        QCOMPARE(layar->ubin().at(0)->label(), QStringLiteral("Total Tagihan"));
        QCOMPARE(layar->ubin().at(0)->teksNilai(), rupiah(total));
        QCOMPARE(layar->ubin().at(1)->teksNilai(), rupiah(dibayar));
        QCOMPARE(layar->ubin().at(2)->teksNilai(), rupiah(total - dibayar));
        QVERIFY(layar->ubin().at(2)->sorot());
        QCOMPARE(layar->labelStatus(),
                 (QStringList{u"Semua ("_qs + QString::number(kontrak.size()) + u')',
                              u"Belum lunas ("_qs + QString::number(kontrak.size() - lunas) + u')',
                              u"Lunas ("_qs + QString::number(lunas) + u')'}));
        QCOMPARE(layar->petunjuk()->teks(),
                 QStringLiteral("Klik kontrak untuk melihat jadwal termin & riwayat bayarnya."));

        // Each row: paid as the reckoning has it, the pay button only while something is owed.
        for (bayar::BarisKontrak *b : layar->barisKontrak()) {
            const KontrakBayar &k = b->kontrak();
            QCOMPARE(b->teksDibayar(), rupiah(data.dibayar(k)));
            const bool habis = data.sisa(k) <= 0;
            QCOMPARE(b->teksSisa(), habis ? QStringLiteral("Lunas") : rupiah(data.sisa(k)));
            QCOMPARE(b->tombolBayar()->isEnabled(), !habis);
        }
        QVERIFY2(layar->teksSubjudul().contains(QStringLiteral("  ·  diperbarui ")), qPrintable(layar->teksSubjudul()));
        QVERIFY(layar->tombolMuatUlang()->isEnabled());

        // The history: from 1 January 2015 to today, newest first.
        QCOMPARE(layar->rentang(), (RentangTanggal{QDate(2015, 1, 1), QDate::currentDate()}));
        const QList<PembayaranKonsumen> riwayat =
            tunggu(api->fetchPembayaran(QDate(2015, 1, 1), kProyek, QDate::currentDate()));
        QCOMPARE(layar->riwayat()->size(), riwayat.size());
        for (qsizetype i = 1; i < layar->riwayat()->size(); ++i)
            QVERIFY(layar->riwayat()->at(i - 1).tanggal().value_or(QDateTime()) >=
                    layar->riwayat()->at(i).tanggal().value_or(QDateTime()));
        layar->pilihTab(1);
        QCOMPARE(layar->barisRiwayat().size(), std::min<qsizetype>(60, riwayat.size()));
        qint64 diterima = 0;
        for (const PembayaranKonsumen &p : riwayat)
            diterima += p.total();
        QCOMPARE(layar->ubin().at(0)->teksNilai(), ribuan(riwayat.size()));
        QCOMPARE(layar->ubin().at(1)->teksNilai(), rupiah(diterima));
        // The period filter is listed, and "Semua" cannot be removed.
        QCOMPARE(layar->barFilter()->aktif().size(), 1);
        QCOMPARE(layar->barFilter()->aktif().first().label, QStringLiteral("Periode: Semua"));
        QVERIFY(!layar->barFilter()->aktif().first().onHapus);
        QVERIFY(layar->barFilter()->tombolFilter());
        // The note's tooltip is the whole note, shown as written.
        const bayar::BarisRiwayat *r = layar->barisRiwayat().first();
        QCOMPARE(r->selKeterangan()->toolTip(), teksTooltipPolos(r->bayar().keterangan()));
        // Back on the contracts the bar has no sections and no filters.
        layar->pilihTab(0);
        QVERIFY(layar->barFilter()->aktif().isEmpty());
        QVERIFY(!layar->barFilter()->tombolFilter());
    }

    // The status filter and the search act on the loaded rows; nothing is reloaded.
    void statusDanCari()
    {
        buka();
        const DataBayar data = dataKavera();
        const auto tertunda = layar->kontrakTertunda();
        layar->pilihStatus(StatusLunas::belumLunas);
        for (const KontrakBayar &k : layar->kontrakTampil())
            QVERIFY(data.sisa(k) > 0);
        QCOMPARE(layar->barisKontrak().size(), layar->kontrakTampil().size());
        layar->pilihStatus(StatusLunas::lunas);
        for (const KontrakBayar &k : layar->kontrakTampil())
            QVERIFY(data.sisa(k) <= 0);
        layar->pilihStatus(StatusLunas::semua);

        // Two words of one contract in the other order, typed with extra blanks.
        const KontrakBayar k = layar->kontrak()->first();
        const QStringList nama = k.konsumen().split(u' ', Qt::SkipEmptyParts);
        QVERIFY(!nama.isEmpty());
        QTest::keyClicks(layar->fieldCari(), u"  "_qs + nama.last().toUpper() + u"   "_qs + k.blok());
        QCOMPARE(layar->cari(), nama.last().toUpper() + u"   "_qs + k.blok());
        QVERIFY(idKontrak(layar->kontrakTampil()).contains(k.id()));
        for (const KontrakBayar &t : layar->kontrakTampil())
            QVERIFY(t.teksCari().contains(nama.last().toLower()) && t.teksCari().contains(k.blok().toLower()));
        layar->fieldCari()->setText(QStringLiteral("tidakadayangcocok"));
        QVERIFY(layar->kontrakTampil().isEmpty());
        QCOMPARE(layar->ubin().at(0)->teksNilai(), QStringLiteral("Rp 0"));
        QVERIFY(layar->konten()->findChild<QWidget *>(QStringLiteral("bayar.tanpaKontrak")));
        QCOMPARE(layar->labelStatus().first(), QStringLiteral("Semua (0)"));
        QVERIFY(layar->kontrakTertunda() == tertunda);
    }

    // A tap on a row opens its detail; "pay" from the detail opens the form for the same
    // contract and project; a saved payment reloads the page. The pay button opens the form
    // directly, and a form left without saving reloads nothing.
    void ketukBaris()
    {
        buka();
        catatan->bayarDariRincian = true;
        catatan->simpan = true;
        uji::tenang(); // the rows have appeared
        bayar::BarisKontrak *b = nullptr;
        for (bayar::BarisKontrak *x : layar->barisKontrak())
            if (x->tombolBayar()->isEnabled())
                b = x;
        QVERIFY(b);
        const QString id = b->kontrak().id();
        const int muat = layar->jumlahSelesai();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(30, b->height() / 2));
        QTRY_COMPARE(catatan->rincian, QStringList{id});
        QTRY_COMPARE(catatan->form, QStringList{id + u'@' + kProyek});
        QVERIFY(tungguMuat(muat));

        catatan->simpan = false;
        uji::tenang();
        b = nullptr;
        for (bayar::BarisKontrak *x : layar->barisKontrak())
            if (x->kontrak().id() == id)
                b = x;
        QVERIFY(b);
        const auto tertunda = layar->kontrakTertunda();
        QTest::mouseClick(b->tombolBayar(), Qt::LeftButton);
        QTRY_COMPARE(catatan->form.size(), 2);
        QCOMPARE(catatan->rincian.size(), 1);
        uji::tenang();
        QVERIFY(layar->kontrakTertunda() == tertunda);
    }

    // "Pilih Tanggal" cancelled keeps the period and loads nothing; a picked range is asked for.
    void periodeKustom()
    {
        buka();
        layar->pilihTab(1);
        std::optional<RentangTanggal> jawab;
        penjaga.ganti(PembayaranScreen::pemilihRentang(),
                      [&jawab](QWidget *, PilihanRentang p) -> QCoro::Task<std::optional<RentangTanggal>> {
                          if (p.pertama != QDate(2018, 1, 1))
                              co_return std::nullopt;
                          co_return jawab;
                      });
        const auto tertunda = layar->riwayatTertunda();
        tunggu(layar->pilihPeriode(Periode::kustom));
        QCOMPARE(layar->periode(), Periode::semua);
        QVERIFY(layar->riwayatTertunda() == tertunda);

        jawab = RentangTanggal{QDate::currentDate().addDays(-40), QDate::currentDate().addDays(-10)};
        const int muat = layar->jumlahSelesai();
        tunggu(layar->pilihPeriode(Periode::kustom));
        QCOMPARE(layar->periode(), Periode::kustom);
        QCOMPARE(layar->rentang(), *jawab);
        QVERIFY(tungguMuat(muat));
        const QList<PembayaranKonsumen> riwayat = tunggu(api->fetchPembayaran(jawab->awal, kProyek, jawab->akhir));
        QCOMPARE(layar->riwayat()->size(), riwayat.size());
        QCOMPARE(layar->barFilter()->aktif().first().label, u"Periode: "_qs + teksRentang(*jawab));
        QVERIFY(layar->barFilter()->aktif().first().onHapus);
        // Removing it returns to "Semua".
        const int lagi = layar->jumlahSelesai();
        layar->barFilter()->aktif().first().onHapus();
        QVERIFY(tungguMuat(lagi));
        QCOMPARE(layar->periode(), Periode::semua);
    }

    // A column title clicked three times sorts ascending, descending, then the load order; the
    // sort of each tab stays across tab changes.
    void urutKolom()
    {
        buka();
        const QStringList muat = idKontrak(*layar->kontrak());
        const auto judul = [&] { return layar->kepala()->findChild<JudulUrut *>(QStringLiteral("judulKolom.sisa")); };
        QTRY_VERIFY(judul());
        judul()->klik();
        QCOMPARE(layar->urutKontrak(), (UrutTabel{QStringLiteral("sisa"), false}));
        QList<qint64> sisa;
        for (bayar::BarisKontrak *b : layar->barisKontrak())
            sisa.append(b->angka().sisa.value_or(0));
        QVERIFY(std::is_sorted(sisa.begin(), sisa.end()));
        QTRY_VERIFY(judul());
        judul()->klik();
        QCOMPARE(layar->urutKontrak(), (UrutTabel{QStringLiteral("sisa"), true}));
        layar->pilihTab(1);
        layar->pilihTab(0);
        QCOMPARE(layar->urutKontrak(), (UrutTabel{QStringLiteral("sisa"), true}));
        sisa.clear();
        for (bayar::BarisKontrak *b : layar->barisKontrak())
            sisa.append(b->angka().sisa.value_or(0));
        QVERIFY(std::is_sorted(sisa.rbegin(), sisa.rend()));
        QTRY_VERIFY(judul());
        judul()->klik();
        QVERIFY(!layar->urutKontrak().adaKolom());
        QCOMPARE(idKontrak(layar->kontrakTampil()), muat);
    }

    // While answers come from the cache the status line tells since when, in the warning
    // colour, and follows the value as it changes.
    void barisOffline()
    {
        buka();
        const QDateTime sejak(QDate(2026, 12, 30), QTime(14, 5));
        KaveraApi::offlineSejak = sejak;
        QCOMPARE(layar->subjudul()->teks(),
                 sesi.perusahaan + u" · "_qs + sesi.company + u"  ·  offline, data 30/12/2026 14:05"_qs);
        QCOMPARE(layar->subjudul()->gaya().warna.warna(), Tok::aktif().peringatan);
        KaveraApi::offlineSejak = std::nullopt;
        QVERIFY(layar->subjudul()->teks().contains(u"  ·  diperbarui "_qs));
        QCOMPARE(layar->subjudul()->gaya().warna.warna(), Tok::aktif().teksSekunder);
    }

    // The project menu: the chosen project again changes nothing; another one loads it, with
    // the history back to 60 rows and the contract rows kept.
    void gantiProyek()
    {
        buka();
        layar->setBatasKontrak(160);
        layar->setBatasRiwayat(160);
        const auto tertunda = layar->kontrakTertunda();
        tunggu(layar->fieldProyek()->ketuk());
        MenuPil *m = nullptr;
        QTRY_VERIFY((m = MenuPil::terbuka(layar)));
        QVERIFY(m->nilai().contains(kProyek));
        QVERIFY(m->pilih(kProyek));
        uji::tenang();
        QVERIFY(layar->kontrakTertunda() == tertunda);
        tunggu(layar->fieldProyek()->ketuk());
        QTRY_VERIFY((m = MenuPil::terbuka(layar)));
        QString lain;
        for (const QString &id : m->nilai())
            if (id != kProyek)
                lain = id;
        QVERIFY(!lain.isEmpty());
        const int muat = layar->jumlahSelesai();
        QVERIFY(m->pilih(lain));
        QVERIFY(tungguMuat(muat));
        QCOMPARE(layar->proyek()->id, lain);
        QCOMPARE(layar->batasKontrak(), 160);
        QCOMPARE(layar->batasRiwayat(), 60);
        const QList<KontrakBayar> kontrak = tunggu(api->fetchKontrakBayar(lain));
        QCOMPARE(layar->kontrak()->size(), kontrak.size());
    }

    // The narrow layout: the refresh icon with its tooltip, the tapping hint, the sort menu.
    void sempit()
    {
        buka(420, 1200);
        QVERIFY(layar->ikonMuatUlang()->isVisible());
        QVERIFY(!layar->tombolMuatUlang()->isVisible());
        QCOMPARE(layar->ikonMuatUlang()->toolTip(), QStringLiteral("Muat Ulang"));
        QCOMPARE(layar->petunjuk()->teks(),
                 QStringLiteral("Ketuk kontrak untuk melihat jadwal termin & riwayat bayarnya."));
        QTRY_VERIFY(layar->kepala()->kepala()->tombolUrut());
        QCOMPARE(layar->kepala()->kepala()->teksTombolUrut(), QStringLiteral("URUTKAN"));
    }

    // Typing a search keeps the contract rows on show and brings the history back to 60.
    void batasBaris()
    {
        buka();
        layar->setBatasKontrak(160);
        layar->setBatasRiwayat(160);
        layar->setCari(QStringLiteral("a"));
        QCOMPARE(layar->batasKontrak(), 160);
        QCOMPARE(layar->batasRiwayat(), 60);
    }

    // A failed list or reckoning, against a server of the test's own: the contracts' failure
    // panel with the message and the history unaffected; or, with the reckoning failed, the
    // contracts without paid amounts, the status filter off and the warning hint.
    void gagal_data()
    {
        QTest::addColumn<bool>("kontrakGagal");
        QTest::newRow("kontrak") << true;
        QTest::newRow("booking fee") << false;
    }
    void gagal()
    {
        QFETCH(bool, kontrakGagal);
        {
            uji::KaveraUji kavera;
            const QByteArray tolak = uji::j("{'status':false,'message':'Server sedang pemeliharaan'}");
            kavera.server.jawab("/api/Ctrl_11800_list/list_proyek",
                                uji::JawabanUji::json(uji::j("{'status':true,'daftarProyek':[{'prj_id':'17','prj_nm':"
                                                             "'BUKIT PERMATA'}]}")));
            kavera.server.jawab(
                "/api/Kontrak/getAll",
                kontrakGagal ? uji::JawabanUji::json(tolak)
                             : uji::JawabanUji::json(uji::j(
                                   "{'status':true,'list_data':[{'arkon_id':'1','arkon_no':'K-1','book_id':'B-1',"
                                   "'cus_nm':'Irfan','arkon_status':'0','new_arkon_id':'0','nom_jual_total':"
                                   "'100000000'},{'arkon_id':'2','arkon_no':'K-2','book_id':'B-2','cus_nm':'Siti',"
                                   "'arkon_status':'0','new_arkon_id':'0','nom_jual_total':'5000000',"
                                   "'nom_total_terbayar':'5000000'}]}")));
            kavera.server.jawab(
                "/api/Pembayaran_konsumen/get_all",
                uji::JawabanUji::json(uji::j("{'status':true,'list_data':[{'cinv_byr_id':'9','cinv_byr_no':'BM/9',"
                                             "'arkon_no':'K-1','cinv_byr_nom':'2500000','cinv_byr_tgl':'2026-02-01',"
                                             "'cinv_byr_ket':'Uang Muka <b>DP</b> & pelunasan *K-1'}]}")));
            kavera.server.jawab("/api/Terima_booking_fee/getAll", uji::JawabanUji::json(tolak));
            bingkai.reset(PembayaranScreen::halaman(uji::sesiKasir(), kProyek));
            layar = qobject_cast<PembayaranScreen *>(bingkai->isi());
            bingkai->resize(1280, 860);
            bingkai->show();
            QVERIFY(tungguMuat(0));
            if (kontrakGagal) {
                QCOMPARE(layar->galatKontrak(), std::optional<QString>(u"Server sedang pemeliharaan"_qs));
                auto *panel = layar->konten()->findChild<PesanKosong *>();
                QVERIFY(panel);
                QCOMPARE(panel->judul(), QStringLiteral("Gagal memuat kontrak"));
                QCOMPARE(panel->pesan(), QStringLiteral("Server sedang pemeliharaan"));
                QVERIFY(!panel->tombolCoba());
                layar->pilihTab(1);
                QCOMPARE(layar->barisRiwayat().size(), 1);
            } else {
                QVERIFY(layar->galatData());
                QCOMPARE(layar->kontrak()->size(), 2);
                QCOMPARE(layar->ubin().at(0)->teksNilai(), QStringLiteral("Rp 105.000.000"));
                QCOMPARE(layar->ubin().at(1)->teksNilai(), QStringLiteral("–"));
                QCOMPARE(layar->ubin().at(2)->teksNilai(), QStringLiteral("–"));
                QCOMPARE(layar->labelStatus(), (QStringList{"Semua (2)", "Belum lunas (…)", "Lunas (…)"}));
                QCOMPARE(layar->petunjuk()->teks(),
                         QStringLiteral("Riwayat pembayaran gagal dimuat — angka dibayar & sisa tidak tersedia."));
                layar->pilihStatus(StatusLunas::lunas);
                QCOMPARE(layar->barisKontrak().size(), 2);
                for (bayar::BarisKontrak *b : layar->barisKontrak()) {
                    QCOMPARE(b->teksDibayar(), QStringLiteral("–"));
                    QCOMPARE(b->teksSisa(), QStringLiteral("–"));
                    QVERIFY(b->tombolBayar()->isEnabled());
                    QCOMPARE(b->bilah()->fraksi(), 0.0);
                }
                // A note holding markup is shown as written.
                layar->pilihTab(1);
                const QString tip = layar->barisRiwayat().first()->selKeterangan()->toolTip();
                QVERIFY2(tip.contains(u"Uang Muka &lt;b&gt;DP&lt;/b&gt; &amp; pelunasan"_qs), qPrintable(tip));
            }
            bingkai.reset();
            layar = nullptr;
            uji::tungguJaringanSepi();
        }
        alamat::aturUntukUji(sandbox.alamatKavera(), sandbox.alamatWeb(), sandbox.alamatPendamping());
    }

    // While the reckoning loads, the paid and remaining tiles read "Memuat…", the counts "…",
    // and "Lunas" keeps every contract. A reload while a load runs keeps the loading layer on
    // until the newest load's own reads have finished; the older one's completion changes
    // nothing.
    void muatBertumpuk()
    {
        {
            uji::KaveraUji kavera;
            kavera.server.jawab("/api/Ctrl_11800_list/list_proyek",
                                uji::JawabanUji::json(uji::j("{'status':true,'daftarProyek':[{'prj_id':'17','prj_nm':"
                                                             "'BUKIT PERMATA'}]}")));
            kavera.server.jawab("/api/Kontrak/getAll",
                                uji::JawabanUji::json(uji::j(
                                    "{'status':true,'list_data':[{'arkon_id':'1','arkon_no':'K-1','book_id':'B-1',"
                                    "'cus_nm':'Irfan','arkon_status':'0','new_arkon_id':'0','nom_jual_total':"
                                    "'100000000'}]}")));
            kavera.server.jawab("/api/Pembayaran_konsumen/get_all",
                                uji::JawabanUji::json(uji::j("{'status':true,'list_data':[]}")));
            const uji::JawabanUji fee = uji::JawabanUji::json(
                uji::j("{'status':true,'list_data':[{'trmb_id':'1','book_id':'B-1','trmb_nom':'100000000'}]}"));
            auto pintuPertama = std::make_shared<uji::PintuUji>();
            auto pintuKedua = std::make_shared<uji::PintuUji>();
            kavera.server.antri("/api/Terima_booking_fee/getAll", fee.ditahan(pintuPertama));
            kavera.server.antri("/api/Terima_booking_fee/getAll", fee.ditahan(pintuKedua));
            bingkai.reset(PembayaranScreen::halaman(uji::sesiKasir(), kProyek));
            layar = qobject_cast<PembayaranScreen *>(bingkai->isi());
            bingkai->resize(1280, 860);
            bingkai->show();

            // The contracts are there, the reckoning is not.
            QVERIFY(tungguSampai([&] { return layar->kontrak().has_value(); }, 20000));
            QVERIFY(!layar->data());
            QVERIFY(layar->sibukKontrak());
            QVERIFY(layar->lapisan()->sibuk());
            QCOMPARE(layar->ubin().at(1)->teksNilai(), QStringLiteral("Memuat…"));
            QCOMPARE(layar->ubin().at(2)->teksNilai(), QStringLiteral("Memuat…"));
            QCOMPARE(layar->labelStatus(), (QStringList{"Semua (1)", "Belum lunas (…)", "Lunas (…)"}));
            layar->pilihStatus(StatusLunas::lunas);
            QCOMPARE(layar->kontrakTampil().size(), 1);
            QVERIFY(!layar->tombolMuatUlang()->isEnabled());

            // A reload over it: the first load's reckoning ends first and clears nothing.
            const HasilBersama<DataBayar> pertama = layar->dataTertunda();
            layar->segarkan();
            const HasilBersama<DataBayar> kedua = layar->dataTertunda();
            QVERIFY(!(pertama == kedua));
            QVERIFY(tungguSampai([&] { return kavera.server.jumlah("/api/Terima_booking_fee/getAll") == 2; }, 20000));
            pintuPertama->buka();
            QVERIFY(tungguSampai([&] { return pertama.selesai(); }, 20000));
            uji::tenang();
            QVERIFY(!kedua.selesai());
            QVERIFY(layar->sibukKontrak());
            QVERIFY(layar->lapisan()->sibuk());
            QVERIFY(!layar->data());
            // The newest load's own reckoning: paid off, and "Lunas" still chosen.
            pintuKedua->buka();
            QVERIFY(tungguSampai([&] { return !layar->sibukKontrak(); }, 20000));
            QVERIFY(!layar->lapisan()->sibuk());
            QVERIFY(layar->data());
            QCOMPARE(layar->labelStatus(), (QStringList{"Semua (1)", "Belum lunas (0)", "Lunas (1)"}));
            QCOMPARE(layar->barisKontrak().size(), 1);
            QCOMPARE(layar->barisKontrak().first()->teksSisa(), QStringLiteral("Lunas"));
            QVERIFY(!layar->barisKontrak().first()->tombolBayar()->isEnabled());
            QCOMPARE(layar->barisKontrak().first()->bilah()->fraksi(), 1.0);
            bingkai.reset();
            layar = nullptr;
            uji::tungguJaringanSepi();
        }
        alamat::aturUntukUji(sandbox.alamatKavera(), sandbox.alamatWeb(), sandbox.alamatPendamping());
    }

    // The page as the cashier sees it, wide and narrow, light and dark.
    void gambar_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<bool>("gelap");
        QTest::newRow("lebar") << 1280 << false;
        QTest::newRow("lebar_gelap") << 1280 << true;
        QTest::newRow("sempit") << 420 << false;
        QTest::newRow("sempit_gelap") << 420 << true;
    }
    void gambar()
    {
        QFETCH(int, lebar);
        QFETCH(bool, gelap);
        if (uji::folderGambar().isEmpty())
            QSKIP("LOTWISE_GAMBAR names no folder");
        uji::terapkanTema(gelap);
        buka(lebar, lebar < 720 ? 1400 : 900);
        const QString nama = QString::fromLatin1(QTest::currentDataTag());
        gambar(u"tagihan_"_qs + nama);
        layar->pilihTab(1);
        gambar(u"riwayat_"_qs + nama);
    }
};

QTEST_MAIN(PembayaranScreenTest)
#include "pembayaran_screen_test.moc"
