// The detail of a mortgage file against the real sandbox process: the update form opened from a
// step row, its save and the reload that follows (spinner and disabled actions meanwhile, the
// fresh file afterwards), a cancelled form that reloads nothing, the bank action that goes once
// the file has a bank, and pictures for review.
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <QCoroTimer>

#include <memory>

#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/proses_kpr.h"
#include "screens/kpr/baris_tahap_kpr.h"
#include "screens/kpr/form_isi_bank.h"
#include "screens/kpr/form_update_kpr.h"
#include "screens/kpr/rincian_proses_kpr.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/opsi_hasil_kpr.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/json.h"
#include "widgets/bilah_progres.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

std::optional<ProsesKpr> cari(const QList<ProsesKpr> &daftar, const QString &kunci)
{
    for (const ProsesKpr &p : daftar)
        if (p.kunci() == kunci)
            return p;
    return std::nullopt;
}

QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

ProsesKpr dariJson(const char *teks)
{
    return ProsesKpr(Baris::dari(*json::uraiObjek(std::string(teks))));
}

QCoro::Task<void> jeda(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

// Waits until the test lets go, so that the busy state can be seen however slow the machine.
QCoro::Task<void> tungguLepas(std::shared_ptr<bool> lepas)
{
    while (!*lepas) {
        QCoro::Task<void> j = jeda(10);
        co_await std::move(j);
    }
}

// The opener's reload: the project's list again from the sandbox once let go. Everything it
// needs is a parameter: the detail may be gone (and its copy of the reload with it) before it ends.
QCoro::Task<std::optional<ProsesKpr>> muatSetelah(std::shared_ptr<bool> lepas, std::shared_ptr<KaveraApi> a,
                                                  QString proyek, QString kunci)
{
    QCoro::Task<void> j = tungguLepas(lepas);
    co_await std::move(j);
    QCoro::Task<QList<ProsesKpr>> t = a->fetchProsesKpr(proyek);
    const QList<ProsesKpr> daftar = co_await std::move(t);
    co_return cari(daftar, kunci);
}

// A reload of a fixed outcome: the new copy (0), none (1) or a failure (2), once let go.
QCoro::Task<std::optional<ProsesKpr>> muatTetap(std::shared_ptr<bool> lepas, int muat, ProsesKpr baru)
{
    QCoro::Task<void> j = tungguLepas(lepas);
    co_await std::move(j);
    if (muat == 2)
        throw std::runtime_error("Gagal (HTTP 500).");
    co_return muat == 0 ? std::optional<ProsesKpr>(baru) : std::nullopt;
}

} // namespace

class RincianProsesKprTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;
    std::shared_ptr<KaveraApi> api;
    std::unique_ptr<QWidget> bingkai;
    int muatUlang = 0;

    ProsesKpr berkas(const QString &proyek, const QString &kunci)
    {
        const std::optional<ProsesKpr> p = cari(tunggu(api->fetchProsesKpr(proyek)), kunci);
        if (!p)
            qFatal("file %s not in the sandbox", qPrintable(kunci));
        return *p;
    }

    // The opener's reload, held until the test sets *lepas.
    RincianProsesKpr::MuatUlang muatDari(const QString &proyek, const QString &kunci, std::shared_ptr<bool> lepas)
    {
        std::shared_ptr<KaveraApi> a = api;
        return [this, a, proyek, kunci, lepas] {
            ++muatUlang;
            return muatSetelah(lepas, a, proyek, kunci);
        };
    }

    RincianProsesKpr *buka(const ProsesKpr &p, RincianProsesKpr::MuatUlang muat, const std::shared_ptr<bool> &tutup)
    {
        const HasilBersama<QList<OpsiStatus>> opsi(opsiHasilKpr(api));
        [](QWidget *konteks, ProsesKpr berkasIni, std::shared_ptr<KaveraApi> a, HasilBersama<QList<OpsiStatus>> o,
           RincianProsesKpr::MuatUlang m, std::shared_ptr<bool> selesai) -> QCoro::Task<void> {
            QCoro::Task<void> t = RincianProsesKpr::buka(konteks, berkasIni, a, o, m);
            co_await std::move(t);
            *selesai = true;
        }(bingkai.get(), p, api, opsi, std::move(muat), tutup);
        RincianProsesKpr *d = nullptr;
        tungguSampai([&] { return (d = bingkai->findChild<RincianProsesKpr *>()) != nullptr; });
        return d;
    }

    void tutup(RincianProsesKpr *d, const std::shared_ptr<bool> &selesai)
    {
        if (d && d->dialog())
            d->dialog()->tutup();
        QTRY_VERIFY(*selesai);
        QTRY_VERIFY(!bingkai->findChild<RincianProsesKpr *>());
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        sesi = tunggu(AuthService::login("KRS", "demo123", "kpr"));
        api = std::make_shared<KaveraApi>(sesi);
        FormUpdateKpr::konfirmasi() = [](QWidget *, QString, QString) -> QCoro::Task<bool> { co_return true; };
        DialogMotion::durasiMs() = 0;
    }

    void init()
    {
        uji::terapkanTema();
        bingkai = std::make_unique<QWidget>();
        bingkai->resize(1100, 820);
        bingkai->show();
        QVERIFY(QTest::qWaitForWindowExposed(bingkai.get()));
        muatUlang = 0;
    }

    void cleanup()
    {
        bingkai.reset();
        RincianProsesKpr::bukaBank() = [](QWidget *k, ProsesKpr p,
                                          std::shared_ptr<KaveraApi> a) -> QCoro::Task<std::optional<bool>> {
            QCoro::Task<std::optional<bool>> t = FormIsiBank::buka(k, std::move(p), std::move(a));
            co_return co_await std::move(t);
        };
    }

    // The next step of the late file updated from its row: the form opens over the detail, a
    // cancel reloads nothing, a save closes it and the detail reloads (spinner, every update
    // button disabled), then shows the step done from the fresh copy.
    void updateLaluMuatUlang()
    {
        const ProsesKpr p = berkas(QStringLiteral("14"), QStringLiteral("81006"));
        const TahapKpr t = *p.tahapBerikut();
        auto selesai = std::make_shared<bool>(false);
        auto lepas = std::make_shared<bool>(false);
        RincianProsesKpr *d = buka(p, muatDari(QStringLiteral("14"), p.kunci(), lepas), selesai);
        QVERIFY(d);
        QCOMPARE(d->judul(), p.konsumen());
        QCOMPARE(d->baris().size(), p.tahapTampil().size());
        QCOMPARE(d->teksPersen()->teks(), p.teksPersen());
        QVERIFY(!d->putar());
        qsizetype i = -1;
        for (qsizetype k = 0; k < d->baris().size(); ++k)
            if (d->baris().at(k)->tampil().nama == kpr::namaTahap(t.nama()))
                i = k;
        QVERIFY(i >= 0);

        // Cancelled: no reload.
        d->baris().at(i)->tombolUpdate()->klik();
        FormUpdateKpr *f = nullptr;
        QVERIFY(tungguSampai([&] { return (f = bingkai->findChild<FormUpdateKpr *>()) != nullptr; }));
        QTRY_VERIFY(f->opsiTiba());
        f->tombolBatal()->klik();
        QTRY_VERIFY(!bingkai->findChild<FormUpdateKpr *>());
        uji::tenang(); // a reload would be asked a turn after the form has answered
        QCOMPARE(muatUlang, 0);
        QVERIFY(!d->sibuk());

        // Saved: the reload runs, then the row shows the step done.
        d->baris().at(i)->tombolUpdate()->klik();
        QVERIFY(tungguSampai([&] { return (f = bingkai->findChild<FormUpdateKpr *>()) != nullptr; }));
        QTRY_VERIFY(f->opsiTiba());
        f->setSudahProses(true);
        f->fieldKeterangan()->textEdit()->setPlainText(QStringLiteral("Lengkap"));
        kirim(f);
        QTRY_VERIFY_WITH_TIMEOUT(d->sibuk(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(d->putar() && d->putar()->isVisible(), 20000);
        for (BarisTahapKpr *b : d->baris())
            QVERIFY(!b->tombolUpdate()->isEnabled());
        QVERIFY(d->tombolBerkas()->isEnabled());
        *lepas = true;
        QTRY_VERIFY_WITH_TIMEOUT(!d->sibuk(), 20000);
        QCOMPARE(muatUlang, 1);
        QVERIFY(!d->putar());
        const ProsesKpr lagi = berkas(QStringLiteral("14"), QStringLiteral("81006"));
        QCOMPARE(d->teksPersen()->teks(), lagi.teksPersen());
        QCOMPARE(d->bilah()->fraksi(), lagi.persen());
        bool ketemu = false;
        for (const TahapKpr &x : d->proses().tahap())
            if (x.id() == t.id()) {
                QVERIFY(x.selesai());
                QCOMPARE(x.keterangan(), QStringLiteral("Lengkap"));
                ketemu = true;
            }
        QVERIFY(ketemu);
        for (BarisTahapKpr *b : d->baris())
            QVERIFY(b->tombolUpdate()->isEnabled());
        tutup(d, selesai);
    }

    // The stage form answered with a real press on "Batal" or "Simpan": while it closes over the
    // detail, a second press at the same place is not taken by the detail beneath, which stays
    // open and opens nothing.
    void tetapTerbukaSetelahForm_data()
    {
        QTest::addColumn<bool>("simpan");
        QTest::newRow("Batal") << false;
        QTest::newRow("Simpan") << true;
    }

    void tetapTerbukaSetelahForm()
    {
        QFETCH(bool, simpan);
        const int durasi = DialogMotion::durasiMs();
        DialogMotion::durasiMs() = 400;
        const auto pulih = qScopeGuard([durasi] { DialogMotion::durasiMs() = durasi; });
        const ProsesKpr p = berkas(QStringLiteral("14"), QStringLiteral("81005"));
        const std::optional<TahapKpr> t = p.tahapBerikut();
        QVERIFY(t);
        auto selesai = std::make_shared<bool>(false);
        auto lepas = std::make_shared<bool>(true);
        RincianProsesKpr *d = buka(p, muatDari(QStringLiteral("14"), p.kunci(), lepas), selesai);
        QVERIFY(d);
        QPointer<DialogMotion> bawah = d->dialog();
        QTRY_VERIFY(bawah && bawah->nilai() >= 1);
        BarisTahapKpr *baris = nullptr;
        for (BarisTahapKpr *b : d->baris())
            if (b->tampil().nama == kpr::namaTahap(t->nama()))
                baris = b;
        QVERIFY(baris);
        baris->tombolUpdate()->klik();
        FormUpdateKpr *f = nullptr;
        QVERIFY(tungguSampai([&] { return (f = bingkai->findChild<FormUpdateKpr *>()) != nullptr; }));
        QTRY_VERIFY(f->opsiTiba());
        QPointer<DialogMotion> atas = f->dialog();
        QTRY_VERIFY(atas && atas->nilai() >= 1);
        if (simpan) {
            f->setSudahProses(true);
            QTRY_VERIFY(f->tombolSimpan()->isEnabled());
        }
        Tombol *tombol = simpan ? f->tombolSimpan() : f->tombolBatal();
        const QPoint di = tombol->mapTo(bingkai.get(), tombol->rect().center());
        quint64 waktu = 80'000'000;
        uji::klikDi(*bingkai, di, waktu);
        QTRY_VERIFY_WITH_TIMEOUT(!atas || atas->menutup(), 20000);
        waktu += 1000;
        uji::klikDi(*bingkai, di, waktu);
        QTRY_VERIFY(!bingkai->findChild<FormUpdateKpr *>());
        QTRY_VERIFY_WITH_TIMEOUT(!d->sibuk(), 20000);
        uji::tenang();
        QVERIFY(bawah && !bawah->menutup());
        QVERIFY(!*selesai);
        QVERIFY(!bingkai->findChild<FormUpdateKpr *>());
        QCOMPARE(muatUlang, simpan ? 1 : 0);
        tutup(d, selesai);
    }

    // A file without a bank and without steps: a dash for the bank, the notice naming
    // "yang dipilih", 0%. Once the bank form saved and the reload brings a bank, the action goes;
    // a reload that fails or no longer lists the file keeps the previous copy.
    void tanpaBank_data()
    {
        QTest::addColumn<int>("muat"); // 0 a copy with a bank, 1 none, 2 a failure
        QTest::newRow("dengan bank") << 0;
        QTest::newRow("tidak ada lagi") << 1;
        QTest::newRow("gagal") << 2;
    }
    void tanpaBank()
    {
        QFETCH(int, muat);
        const ProsesKpr p = dariJson("{\"prj_id\":\"14\",\"book_id\":\"99\",\"cus_nm\":\"Budi\",\"bnk_nm\":\"-\","
                                     "\"items\":[{\"pkp_id\":\"9\",\"pkp_nm\":\"EXPIRED SP3K\"}]}");
        const ProsesKpr baru =
            dariJson("{\"prj_id\":\"14\",\"book_id\":\"99\",\"cus_nm\":\"Budi\",\"bnk_nm\":\"BTN\",\"items\":["
                     "{\"pkp_id\":\"1\",\"pkp_nm\":\"BI CHECKING\",\"pkp_urut\":\"1\",\"pkp_stat\":\"1\"},"
                     "{\"pkp_id\":\"2\",\"pkp_nm\":\"WAWANCARA\",\"pkp_urut\":\"2\"}]}");
        int dibuka = 0;
        RincianProsesKpr::bukaBank() = [&dibuka](QWidget *, ProsesKpr,
                                                 std::shared_ptr<KaveraApi>) -> QCoro::Task<std::optional<bool>> {
            ++dibuka;
            co_return true;
        };
        auto lepas = std::make_shared<bool>(false);
        RincianProsesKpr::MuatUlang m = [this, muat, baru, lepas] {
            ++muatUlang;
            return muatTetap(lepas, muat, baru);
        };
        auto selesai = std::make_shared<bool>(false);
        RincianProsesKpr *d = buka(p, m, selesai);
        QCOMPARE(d->teksFakta().at(1)->teks(), QStringLiteral("–"));
        QVERIFY(d->tombolIsiBank());
        QVERIFY(d->pemberitahuan());
        QVERIFY(d->pemberitahuan()->teks().contains(QStringLiteral("untuk bank yang dipilih belum diatur")));
        QCOMPARE(d->teksPersen()->teks(), QStringLiteral("0%"));
        QVERIFY(d->baris().isEmpty() || d->baris().size() == p.tahapTampil().size());

        d->tombolIsiBank()->klik();
        QTRY_VERIFY(d->sibuk());
        QVERIFY(d->tombolIsiBank() && !d->tombolIsiBank()->isEnabled());
        // A second press while busy opens nothing.
        d->tombolIsiBank()->klik();
        *lepas = true;
        QTRY_VERIFY(!d->sibuk());
        QCOMPARE(dibuka, 1);
        QCOMPARE(muatUlang, 1);
        if (muat == 0) {
            QVERIFY(!d->tombolIsiBank());
            QCOMPARE(d->teksFakta().at(1)->teks(), QStringLiteral("BTN"));
            QVERIFY(!d->pemberitahuan());
            QCOMPARE(d->teksPersen()->teks(), QStringLiteral("50%"));
            QCOMPARE(d->baris().size(), 2);
            QCOMPARE(d->pillStatus()->teks(), labelStatusKpr(baru.status()));
        } else {
            QVERIFY(d->tombolIsiBank() && d->tombolIsiBank()->isEnabled());
            QCOMPARE(d->teksFakta().at(1)->teks(), QStringLiteral("–"));
            QVERIFY(d->pemberitahuan());
        }
        tutup(d, selesai);
    }

    // Pictures for review (LOTWISE_GAMBAR names the folder): a file with its timeline, wide and
    // narrow, light and dark, and a file without bank nor steps.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        const ProsesKpr p = berkas(QStringLiteral("17"), QStringLiteral("81010"));
        const ProsesKpr kosong = dariJson("{\"prj_id\":\"14\",\"book_id\":\"99\",\"cus_nm\":\"BUDI SANTOSO\","
                                          "\"sprop_blok\":\"C-3\",\"bnk_nm\":\"-\",\"items\":[]}");
        RincianProsesKpr::MuatUlang tanpa = []() -> QCoro::Task<std::optional<ProsesKpr>> { co_return std::nullopt; };
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1100, 420}) {
                const QString akhir =
                    QString::number(lebar) + (gelap ? QStringLiteral("_gelap.png") : QStringLiteral("_terang.png"));
                bingkai->resize(lebar, 820);
                for (const auto &[nama, berkasIni] : {std::pair{QStringLiteral("kpr_detail_"), p},
                                                      std::pair{QStringLiteral("kpr_detail_kosong_"), kosong}}) {
                    auto selesai = std::make_shared<bool>(false);
                    RincianProsesKpr *d = buka(berkasIni, tanpa, selesai);
                    QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                    QVERIFY(diLatar(bingkai.get()).save(keluar + u'/' + nama + akhir));
                    tutup(d, selesai);
                }
            }
        }
        uji::terapkanTema();
    }

private:
    // Starts the save without waiting (the form answers through its state).
    static void kirim(FormUpdateKpr *f) { f->kirim(); }
};

QTEST_MAIN(RincianProsesKprTest)
#include "rincian_proses_kpr_test.moc"
