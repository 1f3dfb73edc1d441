#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/penjualan.h"
#include "penjualan_contoh.h"
#include "screens/penjualan/keranjang.h"
#include "screens/penjualan/penjualan_form_screen.h"
#include "screens/penjualan/penjualan_form_view.h"
#include "services/auth_service.h"
#include "services/draft_store.h"
#include "services/kavera_api.h"
#include "services/master_data.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/isian_form.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// Waits until every draft write queued so far has landed (a page closed by an earlier case
// queues its drafts without waiting) and gives the draft file's revision then.
int tenang()
{
    uji::tungguAntrianTulis();
    return DraftStore::revisi();
}

// Waits for two more ticks of the page's draft timer and for the writes they queued: the
// page's own handler of a tick runs before the spy sees it.
bool duaDetak(const PenjualanFormScreen &l)
{
    QSignalSpy detak(&l.timerDraf(), &QTimer::timeout);
    if (!QTest::qWaitFor([&] { return detak.size() >= 2; }))
        return false;
    uji::tungguAntrianTulis();
    return true;
}

} // namespace

class PenjualanFormScreenTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> data;
    UserSession sesi;

    std::unique_ptr<PenjualanFormScreen> buka(PenjualanFormScreen::Argumen arg)
    {
        auto layar = std::make_unique<PenjualanFormScreen>(std::move(arg));
        layar->resize(1280, 800);
        layar->show();
        return layar;
    }
    PenjualanFormScreen::Argumen argumen(int jumlah, std::optional<QString> proyek = std::nullopt)
    {
        PenjualanFormScreen::Argumen a;
        a.session = sesi;
        a.jumlah = jumlah;
        a.proyekId = proyek;
        return a;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        DialogMotion::durasiMs() = 1;
        sesi = tunggu(AuthService::login("KRS", "demo123", "kasir"));
    }

    void init() { data = std::make_unique<uji::FolderDataUji>(); }
    void cleanup()
    {
        PenjualanFormScreen::intervalDrafMs() = 2000;
        // The closed page's last draft write goes to this case's folder, not the next one's.
        tenang();
        // Reads the page started (projects, numbers, prices) end before the next case.
        QVERIFY(uji::tungguJaringanSepi());
        data.reset();
    }

    // Next and previous walk the steps and then the sales; the labels follow.
    void langkahDanPenjualan()
    {
        auto l = buka(argumen(3));
        QCOMPARE(l->labelBerikutnya(), QStringLiteral("Lanjut: Penjualan"));
        QVERIFY(!l->sebelumnyaAktif());
        l->berikutnya();
        QCOMPARE(l->cur().tab, TabForm::penjualan);
        QCOMPARE(l->labelBerikutnya(), QStringLiteral("Lanjut: Jadwal Bayar"));
        l->berikutnya();
        QCOMPARE(l->labelBerikutnya(), QStringLiteral("Penjualan 2"));
        l->berikutnya();
        QCOMPARE(l->indeks(), 1);
        QCOMPARE(l->cur().tab, TabForm::konsumen);
        QVERIFY(l->sebelumnyaAktif());
        l->sebelumnya();
        QCOMPARE(l->indeks(), 0);
        QCOMPARE(l->cur().tab, TabForm::jadwal);
        // Picking a sale in the cart keeps its step.
        l->items()[2]->tab = TabForm::penjualan;
        l->pilihPenjualan(2);
        QCOMPARE(l->cur().tab, TabForm::penjualan);
        l->berikutnya();
        QCOMPARE(l->labelBerikutnya(), QStringLiteral("Periksa & Kirim"));
        // With every sale sent the last step cannot be pressed.
        for (const auto &p : l->items())
            p->status = KirimStatus::success;
        QVERIFY(!l->berikutnyaAktif());
    }

    // One number request serves the batch; the previews count up in batch order, and a sale
    // switched to manual entry takes no place once the numbers are laid out again.
    void nomorOtomatis()
    {
        auto l = buka(argumen(3, QStringLiteral("11")));
        QVERIFY(tungguSampai([&] {
            return std::all_of(l->items().begin(), l->items().end(), [](const auto &p) {
                return p->proyek && !p->memuatNomor && !p->bookNo.teks().isEmpty();
            });
        }));
        const QString n = l->items()[0]->bookNo.teks();
        QCOMPARE(l->items()[1]->bookNo.teks(), tambahNomor(n, 1));
        QCOMPARE(l->items()[2]->bookNo.teks(), tambahNomor(n, 2));

        l->pilihPenjualan(1);
        l->ctx().isiManual();
        QVERIFY(l->items()[1]->nomorManual);
        QCOMPARE(l->items()[2]->bookNo.teks(), tambahNomor(n, 2));
        l->susunNomor();
        QCOMPARE(l->items()[2]->bookNo.teks(), tambahNomor(n, 1));

        // Back to automatic: the number is fetched again and every sale takes its place.
        tunggu(l->ctx().ambilNomor());
        QVERIFY(!l->items()[1]->nomorManual);
        QCOMPARE(l->items()[1]->bookNo.teks(), tambahNomor(l->items()[0]->bookNo.teks(), 1));
        QCOMPARE(l->items()[2]->bookNo.teks(), tambahNomor(l->items()[0]->bookNo.teks(), 2));
    }

    // A price list that arrives after the user picked another unit leaves the sale alone.
    void hargaTerlambatDiabaikan()
    {
        auto l = buka(argumen(1, QStringLiteral("11")));
        QVERIFY(tungguSampai([&] { return l->cur().proyek && l->cur().caraBayar; }));
        const QList<Unit> unit = tunggu(l->master()->unit());
        QList<Unit> diProyek;
        for (const Unit &u : unit)
            if (u.proyekId == u"11" && u.hargaStandar > 0)
                diProyek.append(u);
        QVERIFY(diProyek.size() >= 2);
        const Unit a = diProyek[0];
        const Unit b = diProyek[1];
        PenjualanInput *p = &l->cur();
        l->pilihUnit(p, a);
        // Before the first answer comes, the user moves on to another unit.
        p->pilihUnit(b);
        // The first answer arrives and is taken in (it would be applied right then).
        QVERIFY(uji::tungguJaringanSepi());
        QVERIFY(!p->hargaUnit);
        QVERIFY(p->memuatHarga);
        tunggu(l->muatHarga(p));
        QVERIFY(p->hargaUnit);
        QVERIFY(!p->memuatHarga);
        QCOMPARE(parseRibuan(p->hargaStandar.teks()), p->hargaUnit->harga);
    }

    // A complete sale whose price list is still on its way from Kavera is not ready: no
    // "Siap dikirim", no total in the cart, no send; once the answer is in it is ready again.
    void hargaDimuatBelumSiap()
    {
        auto l = buka(argumen(1, QStringLiteral("11")));
        QVERIFY(tungguSampai([&] { return l->cur().proyek && l->cur().caraBayar; }));
        QList<Unit> diProyek;
        for (const Unit &u : tunggu(l->master()->unit()))
            if (u.proyekId == u"11" && u.hargaStandar > 0)
                diProyek.append(u);
        QVERIFY(!diProyek.isEmpty());
        PenjualanInput *p = &l->cur();
        uji::lengkapkan(*p, diProyek[0], *p->caraBayar);
        QVERIFY(p->lengkap());
        QCOMPARE(penjualan::pilStatus(*p).teks, QStringLiteral("Siap dikirim"));

        // The price load starts; its answer has not come yet.
        l->pilihUnit(p, diProyek[0]);
        QVERIFY(p->memuatHarga);
        QVERIFY(!p->lengkap());
        QCOMPARE(penjualan::pilStatus(*p).teks, QStringLiteral("Draft"));
        const auto *item = l->findChild<penjualan::ItemKeranjang *>();
        QVERIFY(item);
        QCOMPARE(item->teksTotal(), QStringLiteral("—"));

        QVERIFY(tungguSampai([&] { return !p->memuatHarga; }));
        QVERIFY(p->hargaUnit);
        QVERIFY2(p->lengkap(), qPrintable(p->masalah().value(TabForm::penjualan).join(u'|')));
        QCOMPARE(penjualan::pilStatus(*p).teks, QStringLiteral("Siap dikirim"));
        QCOMPARE(item->teksTotal(), rupiah(p->total()));
    }

    // The draft timer writes only when the fingerprint changed; leaving stores the drafts.
    void drafTimerDanPenjaga()
    {
        PenjualanFormScreen::intervalDrafMs() = 40;
        tenang();
        auto l = buka(argumen(2));
        QVERIFY(l->timerDrafJalan());
        const int awal = DraftStore::revisi();
        QVERIFY(duaDetak(*l));
        QCOMPARE(DraftStore::revisi(), awal);
        l->items()[0]->nama.setTeks(QStringLiteral("Budi Santoso"));
        QVERIFY(tungguSampai([&] { return DraftStore::revisi() > awal; }, 3000));
        const int setelah = DraftStore::revisi();
        QVERIFY(duaDetak(*l));
        QCOMPARE(DraftStore::revisi(), setelah);
        QCOMPARE(DraftStore(sesi).list().size(), 1);

        l->items()[1]->hp.setTeks(QStringLiteral("0812"));
        QVERIFY(tunggu(l->bolehPindah()));
        QCOMPARE(DraftStore(sesi).list().size(), 2);
    }

    // Leaving a sale that holds something, by the back action or through the shell, says that
    // its draft was kept; leaving an untouched one says nothing.
    void tinggalkanMengabarkanDraf_data()
    {
        QTest::addColumn<bool>("lewatKembali");
        QTest::addColumn<bool>("terisi");
        QTest::newRow("penjaga, terisi") << false << true;
        QTest::newRow("kembali, terisi") << true << true;
        QTest::newRow("kembali, kosong") << true << false;
    }
    void tinggalkanMengabarkanDraf()
    {
        QFETCH(bool, lewatKembali);
        QFETCH(bool, terisi);
        tenang();
        auto l = buka(argumen(2));
        if (terisi)
            l->items()[1]->nama.setTeks(QStringLiteral("Budi Santoso"));
        QSignalSpy tutup(l.get(), &PenjualanFormScreen::ditutup);
        if (lewatKembali)
            tunggu(l->kembali());
        else
            QVERIFY(tunggu(l->bolehPindah()));
        QCOMPARE(tutup.size(), lewatKembali ? 1 : 0);
        QCOMPARE(DraftStore(sesi).list().size(), terisi ? 1 : 0);
        QCOMPARE(snack::sekarang(l.get()),
                 terisi ? QStringLiteral("1 draf penjualan tersimpan di komputer ini.") : QString());
    }

    // Drafts reopened unchanged are not written back.
    void drafDibukaTidakDitulisUlang()
    {
        QList<PenjualanInput> batch{PenjualanInput(QDate::currentDate())};
        batch[0].nama.setTeks(QStringLiteral("Sari"));
        tunggu(DraftStore(sesi).simpan(batch));
        PenjualanFormScreen::intervalDrafMs() = 30;
        const int awal = tenang();
        PenjualanFormScreen::Argumen a = argumen(0);
        a.draf = DraftStore(sesi).list();
        auto l = buka(a);
        QCOMPARE(l->items().size(), size_t(1));
        QCOMPARE(l->cur().nama.teks(), QStringLiteral("Sari"));
        QVERIFY(duaDetak(*l));
        QCOMPARE(DraftStore::revisi(), awal);
    }

    // Editing a booking: no timer, no number request, no drafts.
    void modeUbah()
    {
        PenjualanInput ubah(QDate::currentDate(), QStringLiteral("ubah-77"));
        ubah.bookId = QStringLiteral("77");
        ubah.bookNo.setTeks(QStringLiteral("BK/LAMA/1"));
        ubah.nama.setTeks(QStringLiteral("Lama"));
        ubah.proyek = Proyek{QStringLiteral("11"), QStringLiteral("Griya"), 0, {}, {}, {}, {}};
        PenjualanFormScreen::Argumen a = argumen(0);
        a.ubah = ubah;
        auto l = buka(a);
        QVERIFY(l->modeUbah());
        QVERIFY(!l->timerDrafJalan());
        tunggu(l->muatNomor(&l->cur(), true));
        QCOMPARE(l->cur().bookNo.teks(), QStringLiteral("BK/LAMA/1"));
        QCOMPARE(tunggu(l->simpanDraf(true)), 0);
        l->cur().tab = TabForm::jadwal;
        QCOMPARE(l->labelBerikutnya(), QStringLiteral("Simpan Perubahan"));
    }

    // The narrow cart opens as a sheet in the window's layer; closing the page takes it along
    // before the sales go (the sheet listens to their texts).
    void lembarTutupBersamaHalaman()
    {
        QWidget jendela;
        jendela.resize(600, 900);
        auto *v = new QVBoxLayout(&jendela);
        v->setContentsMargins(0, 0, 0, 0);
        auto *l = new PenjualanFormScreen(argumen(2));
        v->addWidget(l);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        QVERIFY(
            tungguSampai([&] { return l->findChild<QWidget *>(QStringLiteral("penjualan.keranjang")) != nullptr; }));
        QTest::mouseClick(l->findChild<QWidget *>(QStringLiteral("penjualan.keranjang")), Qt::LeftButton);
        QVERIFY(tungguSampai([&] { return jendela.findChild<DialogMotion *>() != nullptr; }));
        delete l;
        QVERIFY(!jendela.findChild<DialogMotion *>());
        uji::tenang();
    }

    // Pictures for a look by eye (LOTWISE_GAMBAR = folder): the page narrow, and its cart sheet.
    void gambar()
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            const QString akhiran = gelap ? QStringLiteral("_gelap.png") : QStringLiteral("_terang.png");
            QWidget jendela;
            jendela.resize(600, 900);
            auto *v = new QVBoxLayout(&jendela);
            v->setContentsMargins(0, 0, 0, 0);
            auto *l = new PenjualanFormScreen(argumen(3, QStringLiteral("11")));
            v->addWidget(l);
            jendela.show();
            QVERIFY(tungguSampai([&] { return l->cur().proyek && !l->cur().memuatNomor; }));
            l->items()[0]->nama.setTeks(QStringLiteral("Budi Santoso"));
            QVERIFY(uji::tungguGerakDiam(&jendela));
            QVERIFY(jendela.grab().save(folder + QStringLiteral("/form_sempit") + akhiran));
            auto *keranjang = l->findChild<QWidget *>(QStringLiteral("penjualan.keranjang"));
            QVERIFY(keranjang);
            QTest::mouseClick(keranjang, Qt::LeftButton);
            QVERIFY(uji::tungguGerakDiam(&jendela));
            QVERIFY(jendela.grab().save(folder + QStringLiteral("/lembar_sempit") + akhiran));
        }
        uji::terapkanTema();
    }

    // The header shows the whole booking number and project name, at a laptop's size and wide.
    void kepalaUtuh_data()
    {
        QTest::addColumn<QSize>("ukuran");
        QTest::newRow("1080x640") << QSize(1080, 640);
        QTest::newRow("lebar") << QSize(1600, 900);
    }
    void kepalaUtuh()
    {
        QFETCH(QSize, ukuran);
        QWidget jendela;
        jendela.resize(ukuran);
        auto *v = new QVBoxLayout(&jendela);
        v->setContentsMargins(0, 0, 0, 0);
        auto *l = new PenjualanFormScreen(argumen(1, QStringLiteral("11")));
        v->addWidget(l);
        jendela.show();
        QVERIFY(tungguSampai([&] { return l->cur().proyek && !l->cur().memuatNomor; }));
        l->cur().bookNo.setTeks(QStringLiteral("BK/GAR/2701/0001"));
        l->cur().npwp.setTeks(QStringLiteral("12.345.678.9-012.345"));
        l->cur().email.setTeks(QStringLiteral("budi.santoso.wijaya@kencanaraya.co.id"));
        QVERIFY(uji::tungguGerakDiam(&jendela));
        if (const QString folder = uji::folderGambar(); !folder.isEmpty())
            QVERIFY(jendela.grab().save(
                QStringLiteral("%1/form_kepala_%2x%3.png").arg(folder).arg(ukuran.width()).arg(ukuran.height())));
        auto *nomor = l->findChild<QLineEdit *>(QStringLiteral("nomorBooking"));
        QVERIFY(nomor);
        QCOMPARE(nomor->text(), QStringLiteral("BK/GAR/2701/0001"));
        const QRect r = nomor->contentsRect().marginsRemoved(nomor->textMargins());
        QVERIFY2(
            nomor->fontMetrics().horizontalAdvance(nomor->text()) <= r.width() - 4,
            qPrintable(
                QStringLiteral("%1 > %2").arg(nomor->fontMetrics().horizontalAdvance(nomor->text())).arg(r.width())));
        for (const char *nama : {"konsumen.npwp", "konsumen.email"}) {
            auto *f = l->findChild<IsianForm *>(QString::fromLatin1(nama));
            QVERIFY2(f && f->lineEdit(), nama);
            QLineEdit *e = f->lineEdit();
            const QRect re = e->contentsRect().marginsRemoved(e->textMargins());
            QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) <= re.width() - 4,
                     qPrintable(QStringLiteral("%1: %2 > %3")
                                    .arg(QString::fromLatin1(nama))
                                    .arg(e->fontMetrics().horizontalAdvance(e->text()))
                                    .arg(re.width())));
        }
        auto *proyek = l->findChild<QWidget *>(QStringLiteral("isianProyek"));
        QVERIFY(proyek);
        QVERIFY(!proyek->property("nilai").toString().isEmpty());
        QCOMPARE(proyek->property("teksTampil").toString(), proyek->property("nilai").toString());
    }

    // The send question's table shows every total whole, clear of the card's edge, at a laptop's
    // size and wide.
    void ringkasanUtuh_data() { kepalaUtuh_data(); }
    void ringkasanUtuh()
    {
        QFETCH(QSize, ukuran);
        QWidget jendela;
        jendela.resize(ukuran);
        auto *v = new QVBoxLayout(&jendela);
        v->setContentsMargins(0, 0, 0, 0);
        auto *l = new PenjualanFormScreen(argumen(2, QStringLiteral("11")));
        v->addWidget(l);
        jendela.show();
        QVERIFY(tungguSampai([&] {
            return std::all_of(l->items().begin(), l->items().end(),
                               [](const auto &p) { return p->proyek && !p->memuatNomor; });
        }));
        Unit u;
        u.id = QStringLiteral("u1");
        u.blok = QStringLiteral("GC-128");
        u.cluster = QStringLiteral("GRAND CITY TIMUR");
        u.hargaStandar = 9'875'000'000;
        for (const auto &p : l->items()) {
            const Proyek proyek = *p->proyek;
            uji::lengkapkan(*p, u, CaraBayar{QStringLiteral("6"), QStringLiteral("Cash Bertahap"), QString(), {}},
                            QStringLiteral("Budi Santoso Wijaya"));
            p->proyek = proyek;
        }
        QStringList keluhan;
        int dilihat = 0;
        QTimer periksa;
        connect(&periksa, &QTimer::timeout, &jendela, [&] {
            auto *ya = jendela.window()->findChild<Tombol *>(QStringLiteral("dialog.ya"));
            if (!ya || !ya->isVisible() || dilihat > 0)
                return;
            ++dilihat;
            QWidget *kartu = ya->parentWidget();
            if (const QString folder = uji::folderGambar(); !folder.isEmpty())
                jendela.grab().save(QStringLiteral("%1/form_kirim_%2.png").arg(folder).arg(ukuran.width()));
            for (TeksTema *t : kartu->findChildren<TeksTema *>()) {
                if (!t->teks().startsWith(u"Rp "))
                    continue;
                // Whole, and at least 8 px inside the row or tile that holds it.
                const qreal perlu = QFontMetricsF(t->fontTeks()).horizontalAdvance(t->teks());
                const int sisa = t->parentWidget()->width() - t->geometry().right() - 1;
                if (perlu > t->width() || sisa < 8)
                    keluhan << QStringLiteral("%1: perlu %2, lebar %3, sisa kanan %4")
                                   .arg(t->teks())
                                   .arg(perlu)
                                   .arg(t->width())
                                   .arg(sisa);
            }
            if (auto *tidak = kartu->findChild<Tombol *>(QStringLiteral("dialog.tidak")))
                tidak->klik();
        });
        periksa.start(20);
        tunggu(l->kirimSemua());
        QCOMPARE(dilihat, 1);
        QVERIFY2(keluhan.isEmpty(), qPrintable(keluhan.join(u'\n')));
    }

    // A message of the page stands above the bottom bar, wide and narrow, and stays there when the
    // window changes its size.
    void pesanDiAtasBar_data()
    {
        QTest::addColumn<QSize>("ukuran");
        QTest::newRow("lebar") << QSize(1280, 800);
        QTest::newRow("sempit") << QSize(600, 800);
    }
    void pesanDiAtasBar()
    {
        QFETCH(QSize, ukuran);
        QWidget jendela;
        jendela.resize(ukuran);
        auto *v = new QVBoxLayout(&jendela);
        v->setContentsMargins(0, 0, 0, 0);
        auto *l = new PenjualanFormScreen(argumen(1));
        v->addWidget(l);
        jendela.show();
        QVERIFY(uji::tungguGerakDiam(&jendela));
        auto *bar = l->findChild<QWidget *>(QStringLiteral("penjualan.kirim"));
        QVERIFY(bar);
        const auto diJendela = [&](const QWidget *w) { return QRect(w->mapTo(&jendela, QPoint(0, 0)), w->size()); };
        QWidget *pesan = snack::tampil(l, QStringLiteral("Penjualan 1 memakai proyek yang tidak bisa Anda akses."));
        QVERIFY(pesan);
        QVERIFY(uji::tungguGerakDiam(&jendela));
        QVERIFY2(!pesan->geometry().intersects(diJendela(bar)),
                 qPrintable(QStringLiteral("pesan %1,%2 %3x%4, bar mulai y %5")
                                .arg(pesan->x())
                                .arg(pesan->y())
                                .arg(pesan->width())
                                .arg(pesan->height())
                                .arg(diJendela(bar).top())));
        QVERIFY(pesan->geometry().bottom() < diJendela(bar).top());
        jendela.resize(ukuran + QSize(40, -120));
        QVERIFY(uji::tungguGerakDiam(&jendela));
        QVERIFY(!pesan->geometry().intersects(diJendela(bar)));
    }

    // Closing the page stores what its fields hold.
    void tutupMenyimpan()
    {
        tenang();
        {
            auto l = buka(argumen(1));
            l->items()[0]->nama.setTeks(QStringLiteral("Dewi"));
        }
        QVERIFY(tungguSampai([&] { return DraftStore(sesi).list().size() == 1; }, 3000));
        QCOMPARE(DraftStore(sesi).list().first().nama(), QStringLiteral("Dewi"));
    }
};

QTEST_MAIN(PenjualanFormScreenTest)
#include "penjualan_form_screen_test.moc"
