// The deposits page against the real sandbox process: the contracts with deposits of a project
// with their paid and remaining amounts, the tiles and counts, the status filter and the search,
// the history of a period, the rows' taps and receipt buttons, the payment list of one contract,
// failures and overlapping loads against a server of the test's own, and the page's pictures.
#include <QLineEdit>
#include <QTest>

#include <QCoroTimer>

#include <algorithm>
#include <memory>

#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "lingkungan_sandbox.h"
#include "models/kontrak_daftar.h"
#include "models/titipan.h"
#include "models/titipan_daftar.h"
#include "screens/titipan/daftar_bayar_titipan.h"
#include "screens/titipan/titipan_screen.h"
#include "screens/titipan/titipan_tabel.h"
#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tampil_lebih.h"
#include "widgets/tooltip_polos.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// Bukit Permata: one contract paid up exactly, one still owing after an overpaid term.
const QString kProyek = QStringLiteral("17");

// Keeps the order of the list, so comparing two results checks which contracts are there and how
// they are sorted.
QStringList idKontrak(const QList<KontrakTitipan> &d)
{
    QStringList h;
    for (const KontrakTitipan &k : d)
        h.append(k.id());
    return h;
}

// Each tile becomes one string, so a single comparison covers the number of tiles, their order and
// their texts. A tile with a sub line gives "Total Titipan=Rp 0 (0 kontrak)"; without one the
// blank and the parentheses are left out too, as in "Sisa Titipan=Rp 0".
QStringList teksUbin(const QList<UbinAngka *> &ubin)
{
    QStringList h;
    for (const UbinAngka *u : ubin)
        h << u->label() + u'=' + u->nilai() + (u->sub() ? QStringLiteral(" (") + *u->sub() + u')' : QString());
    return h;
}

// What the page was asked to open, and what the dialogs answer.
struct Catatan {
    QStringList rincian;  // arkon_id of each detail opened
    QStringList form;     // arkon_id of each payment form opened
    QStringList kuitansi; // prop_ttp_id, cetak and kind of each receipt
    // Three answers matter: true leads on to the payment form, while false and no value both end
    // at the detail.
    std::optional<bool> jawabRincian;
    // What the replaced payment form returns; true stands for a saved payment and makes the page
    // load again.
    bool simpan = false;
    // The detail's receipt operation, kept to call it as the detail would.
    KuitansiTitipan operasi;
};

// Builds one payment from a single server row through gabung, the way rows become payments, with
// the amounts as text as the server sends them. If gabung gave an empty list, value(0) would
// return a default payment instead of failing. An empty kui stands for a payment without receipt
// number.
PembayaranTitipan bayar(const char *id, const char *total, const char *kui = "")
{
    boost::json::object o{{"prop_ttp_id", id},
                          {"prop_ttp_no", std::string("BM/TTP/") + id},
                          {"prop_ttp_tgl", "2024-03-05"},
                          {"kui_no", kui},
                          {"metode_bayar", "TRANSFER"},
                          {"total_pembayaran", total}};
    return PembayaranTitipan::gabung({Baris::dari(std::move(o))}).value(0);
}

} // namespace

// QObject comes first among the bases because moc requires it. The sandbox process and the login
// are made once for the whole run, while each test opens a page of its own and gets fresh hooks
// from init, which cleanup takes away again. Tests that use their own server must put the sandbox
// addresses back before they end, since the later tests rely on them.
class TitipanScreenTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> folderData;
    UserSession sesi;
    // A client beside the page's own, used to ask the server for the expected figures without
    // going through the code under test.
    std::shared_ptr<KaveraApi> api;
    // Owns the whole page. Resetting it destroys the screen inside it, so layar has to be cleared
    // at the same moment.
    std::unique_ptr<QWidget> bingkai;
    // Points into bingkai and owns nothing.
    TitipanScreen *layar = nullptr;
    uji::PenjagaHook penjaga;
    // Shared with the hooks, which hold their own copy. A hook that is still running when a test
    // ends therefore writes to the old record, not to the next test's.
    std::shared_ptr<Catatan> catatan;

    // Opens the page and returns once its first load has ended. The size is set before show, so
    // the first layout already has the width the test asks for.
    void buka(const QString &proyek = kProyek, int lebar = 1280, int tinggi = 860)
    {
        // reset takes over the raw pointer from halaman and destroys a page left from before.
        bingkai.reset(TitipanScreen::halaman(sesi, proyek));
        layar = bingkai->findChild<TitipanScreen *>();
        QVERIFY(layar);
        bingkai->resize(lebar, tinggi);
        bingkai->show();
        QVERIFY(tungguMuat(0));
    }

    // Waits for a load that ends after the caller read jumlahSelesai. The count must be read
    // before the action that starts the load: read afterwards, a quick load could already be
    // included and the wait would run into its 20 second limit. Zero fits a page just opened.
    bool tungguMuat(int sebelum)
    {
        return tungguSampai(
            [&] {
                // The count alone is not enough. Contracts and history load separately, so one of
                // them may have ended while the other still runs.
                return layar && layar->jumlahSelesai() > sebelum && !layar->sibukKontrak() && !layar->sibukRiwayat();
            },
            20000);
    }

    // The project's contracts with deposits as Kavera holds them; one with deposits paid also
    // with what its terms still owe.
    QList<KontrakTitipan> kontrakKavera(const QString &proyek = kProyek)
    {
        QList<KontrakTitipan> daftar = tunggu(api->fetchKontrakTitipan(proyek));
        // Taken by reference, because the remaining amount is written back into the list. It costs
        // one further request for each contract with something paid; contracts with less than 1
        // paid keep the value the list gave them. The terms are asked because an overpaid term can
        // hide what another term still owes when only the totals are compared.
        for (KontrakTitipan &k : daftar)
            if (k.terbayar() >= 1)
                k.sisaDariTermin = tunggu(api->fetchDetailTitipan(k.id())).sisa();
        return daftar;
    }

    // Saves the page as it stands, and does nothing when no picture folder is set or no page is
    // open. It waits for the animations to come to rest first, so that no picture shows a half
    // finished movement.
    void gambar(const QString &nama)
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty() || !bingkai)
            return;
        QVERIFY(uji::tungguGerakDiam(bingkai.get()));
        QPixmap pm(bingkai->size());
        pm.fill(Tok::aktif().latarHalaman);
        // DrawChildren alone leaves out the window's background, which is why the pixmap was
        // filled with the page colour beforehand.
        bingkai->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(pm.save(folder + u"/titipan_"_qs + nama + u".png"_qs));
    }

    // The message panel of the shown list (the list itself, or inside it).
    PesanLaporan *panel() const
    {
        QWidget *k = layar->konten();
        if (auto *p = qobject_cast<PesanLaporan *>(k))
            return p;
        // findChild searches descendants and not the widget itself, hence the separate test above.
        return k ? k->findChild<PesanLaporan *>() : nullptr;
    }

    // The answers for contracts and history must be set on the server before this call, since
    // showing the page starts both loads. It does not wait for them, so a test can look at the
    // page while a load is still running.
    void bukaServerSendiri(uji::KaveraUji &kavera)
    {
        kavera.server.jawab("/api/Ctrl_11800_list/list_proyek",
                            uji::JawabanUji::json(uji::j("{'status':true,'daftarProyek':[{'prj_id':'17','prj_nm':"
                                                         "'BUKIT PERMATA'}]}")));
        bingkai.reset(TitipanScreen::halaman(uji::sesiKasir(), kProyek));
        layar = bingkai->findChild<TitipanScreen *>();
        bingkai->resize(1280, 860);
        bingkai->show();
    }

    // To be called while the test's server still exists: the page goes first so that it starts
    // nothing new, then the requests under way are given time to end.
    void tutupServerSendiri()
    {
        bingkai.reset();
        layar = nullptr;
        uji::tungguJaringanSepi();
    }

private Q_SLOTS:
    // The sandbox has to run before the login and the client, because both talk to it.
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        // One millisecond instead of the normal duration, so the tests do not wait for dialog
        // animations.
        DialogMotion::durasiMs() = 1;
        folderData = std::make_unique<uji::FolderDataUji>();
        sesi = tunggu(AuthService::login("KRS", "demo123", "kasir"));
        api = std::make_shared<KaveraApi>(sesi);
    }

    // Replaces the page's three openers with recorders, so that a tap notes what would have opened
    // and no real dialog blocks the test.
    void init()
    {
        uji::terapkanTema();
        catatan = std::make_shared<Catatan>();
        std::shared_ptr<Catatan> c = catatan;
        penjaga.ganti(TitipanScreen::pembukaRincian(),
                      [c](QWidget *, KontrakTitipan k, std::shared_ptr<KaveraApi>,
                          KuitansiTitipan kuitansi) -> QCoro::Task<std::optional<bool>> {
                          c->rincian.append(k.id());
                          c->operasi = std::move(kuitansi);
                          // Read at the moment of the call, so a test may change the answer
                          // between two taps.
                          co_return c->jawabRincian;
                      });
        penjaga.ganti(TitipanScreen::pembukaForm(),
                      [c](QWidget *, KontrakTitipan k, std::shared_ptr<KaveraApi>) -> QCoro::Task<bool> {
                          c->form.append(k.id());
                          co_return c->simpan;
                      });
        penjaga.ganti(TitipanScreen::pembukaKuitansi(),
                      [c](TitipanScreen *, PembayaranTitipan p, bool cetak, QString jenis) -> QCoro::Task<void> {
                          // Gives entries such as "95 cetak UANG TITIPAN": the payment, then print
                          // or download, then the kind.
                          c->kuitansi.append(p.id() + (cetak ? u" cetak "_qs : u" unduh "_qs) + jenis);
                          co_return;
                      });
    }

    // The page is destroyed while the recorders are still in place, so nothing it does on its way
    // out can reach the real dialogs. Only then are the original openers put back.
    void cleanup()
    {
        bingkai.reset();
        layar = nullptr;
        penjaga.pulihkan();
        // Objects released with deleteLater go when their event is delivered, and their
        // destruction can post further events; a few rounds let such chains run out before the
        // next test.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        uji::tungguJaringanSepi();
    }

    // The contracts still owing by default, with their figures as Kavera's list gives them; a
    // contract paid up exactly is listed under "Lunas" with "Lunas" in its remaining cell and an
    // unusable pay button. The status counts and the tiles; the history of "Semua".
    void daftarDanUbin()
    {
        buka();
        QCOMPARE(layar->proyek()->id, kProyek);
        const QList<KontrakTitipan> kontrak = kontrakKavera();
        // Also proves the order, as the page must list the contracts the way the client receives
        // them.
        QCOMPARE(idKontrak(*layar->kontrak()), idKontrak(kontrak));
        qint64 belum = 0, lunas = 0, total = 0, dibayar = 0, sisa = 0;
        QStringList idBelum;
        for (const KontrakTitipan &k : kontrak) {
            // A remaining amount below 1 counts as paid up, so 0 and an overpaid negative fall on
            // the "Lunas" side. The sums are kept for the owing contracts alone, because the tiles
            // describe the rows shown and the page opens with that status.
            if (sisaTitipan(k) >= 1) {
                ++belum;
                total += k.nominal();
                dibayar += k.terbayar();
                sisa += sisaTitipan(k);
                idBelum.append(k.id());
            } else {
                ++lunas;
            }
        }
        // Without at least one contract of each kind the loops below would run over nothing and
        // pass without proof.
        QVERIFY(belum >= 1 && lunas >= 1);
        QCOMPARE(layar->status(), StatusTitipan::belumLunas);
        // The labels count the full list whatever status is chosen, so the first two numbers add
        // up to the third.
        QCOMPARE(layar->labelStatus(), (QStringList{u"Belum lunas ("_qs + QString::number(belum) + u')',
                                                    u"Lunas ("_qs + QString::number(lunas) + u')',
                                                    u"Semua ("_qs + QString::number(kontrak.size()) + u')'}));
        QCOMPARE(layar->segmenStatus()->nilai(), layar->labelStatus().first());
        QCOMPARE(idKontrak(layar->kontrakTampil()), idBelum);
        QCOMPARE(teksUbin(layar->ubin()),
                 (QStringList{u"Total Titipan="_qs + rupiah(total) + u" ("_qs + ribuan(belum) + u" kontrak)"_qs,
                              u"Sudah Dibayar="_qs + rupiah(dibayar), u"Sisa Titipan="_qs + rupiah(sisa)}));
        QVERIFY(layar->ubin().at(2)->sorot());
        // Each owing row must offer payment and show its own remaining amount, compared with the
        // contract the row holds.
        for (titipan::BarisKontrak *b : layar->barisKontrak()) {
            QVERIFY(b->tombolBayar()->isEnabled());
            QCOMPARE(b->selSisa()->teks(), u"Rp "_qs + ribuan(sisaTitipan(b->kontrak())));
        }
        QCOMPARE(layar->petunjuk()->teks(),
                 QStringLiteral("Klik kontrak untuk melihat termin titipan & riwayat bayarnya."));

        // The paid-up ones: "Lunas" and no payment, counted apart from the owing ones.
        layar->pilihStatus(StatusTitipan::lunas);
        QCOMPARE(layar->barisKontrak().size(), lunas);
        for (titipan::BarisKontrak *b : layar->barisKontrak()) {
            QCOMPARE(b->selSisa()->teks(), QStringLiteral("Lunas"));
            QCOMPARE(b->selSisa()->gaya().warna.warna(), Tok::aktif().sukses);
            QVERIFY(!b->tombolBayar()->isEnabled());
        }
        QVERIFY2(layar->teksSubjudul().startsWith(
                     u"Uang titipan konsumen: ROW, biaya pinggir, gang, administrasi  ·  diperbarui "_qs),
                 qPrintable(layar->teksSubjudul()));
        QVERIFY(layar->tombolMuatUlang()->isEnabled());
        QVERIFY(layar->barFilter()->aktif().isEmpty());

        // The history: 1 January 2015 to 31 December of next year, newest first.
        const QDate hari = QDate::currentDate();
        QCOMPARE(layar->rentang(), (RentangTanggal{QDate(2015, 1, 1), QDate(hari.year() + 1, 12, 31)}));
        const QList<PembayaranTitipan> riwayat =
            tunggu(api->fetchPembayaranTitipan(QDate(2015, 1, 1), kProyek, QDate(hari.year() + 1, 12, 31)));
        // Two payments at least, or the comparison of neighbours below has no pair to look at.
        QVERIFY(riwayat.size() >= 2);
        QCOMPARE(layar->riwayat()->size(), riwayat.size());
        // Equal dates may stand next to each other; only a later date after an earlier one fails.
        // A payment without a date is compared as an invalid QDateTime.
        for (qsizetype i = 1; i < layar->riwayat()->size(); ++i)
            QVERIFY(layar->riwayat()->at(i - 1).tanggal().value_or(QDateTime()) >=
                    layar->riwayat()->at(i).tanggal().value_or(QDateTime()));
        layar->pilihTab(1);
        QCOMPARE(layar->barisRiwayat().size(), riwayat.size());
        qint64 diterima = 0;
        for (const PembayaranTitipan &p : riwayat)
            diterima += p.total;
        // The history tab has two tiles of its own, number and sum, reckoned here from the
        // separately fetched list.
        QCOMPARE(teksUbin(layar->ubin()), (QStringList{u"Jumlah Pembayaran="_qs + ribuan(riwayat.size()),
                                                       u"Total Diterima="_qs + rupiah(diterima)}));
        QCOMPARE(layar->barFilter()->aktif().size(), 1);
        QCOMPARE(layar->barFilter()->aktif().first().label, QStringLiteral("Periode: Semua"));
        // "Semua" is the state a removal returns to, so its filter is shown without anything to
        // remove it by.
        QVERIFY(!layar->barFilter()->aktif().first().onHapus);
        // A row: the note before its first "*" under the contract, the whole note as tooltip;
        // one term: the clerk alone.
        const titipan::BarisRiwayat *r = layar->barisRiwayat().first();
        QCOMPARE(r->selKeterangan()->utama(), r->bayar().kontrak());
        QCOMPARE(r->selKeterangan()->kedua(), QStringLiteral("PENERIMAAN TITIPAN"));
        QCOMPARE(r->selKeterangan()->toolTip(), teksTooltipPolos(r->bayar().keterangan()));
        QCOMPARE(r->selNominal()->kedua(), r->bayar().petugas());
        QCOMPARE(r->selBukti()->kedua(),
                 dmy(r->bayar().tanggal()->date()) + u" · Kuitansi "_qs + r->bayar().kuitansi());
    }

    // The search and the status act on the loaded rows and send nothing: the counts follow the
    // search whatever the status; a search of blanks shows every contract.
    void cariDanStatus()
    {
        buka();
        // The handle of the load in progress or done. If it is the same at the end, no new load
        // has been started in between.
        const auto tertunda = layar->kontrakTertunda();
        layar->pilihStatus(StatusTitipan::semua);
        const qsizetype semua = layar->kontrakTampil().size();
        const KontrakTitipan k = layar->kontrak()->first();
        const QStringList nama = baca::s(k.data, "cus_nm").split(u' ', Qt::SkipEmptyParts);
        // Typed with stray blanks, the block in lower case and the name in upper case. For block
        // "A-1" and customer "Irfan" that is "  a-1   IRFAN". One contract must remain, so case
        // and extra blanks may not matter and the words may match in different fields.
        QTest::keyClicks(layar->fieldCari(),
                         u"  "_qs + baca::s(k.data, "sprop_blok").toLower() + u"   "_qs + nama.first().toUpper());
        QCOMPARE(idKontrak(layar->kontrakTampil()), QStringList{k.id()});
        const HitungStatusTitipan h = layar->hitung();
        QCOMPARE(h.semua, 1);
        // Picks the status the found contract does not have: one still owing is looked for under
        // "Lunas", a paid one under "Belum lunas". The list is then empty for certain, while the
        // count for "Semua" stays 1.
        layar->pilihStatus(sisaTitipan(k) >= 1 ? StatusTitipan::lunas : StatusTitipan::belumLunas);
        QVERIFY(layar->kontrakTampil().isEmpty());
        QCOMPARE(layar->hitung().semua, 1);
        // The tiles follow the shown rows, so an empty list gives zero and not the sum of the
        // loaded contracts.
        QCOMPARE(layar->ubin().at(0)->nilai(), QStringLiteral("Rp 0"));
        QVERIFY(panel());
        QCOMPARE(panel()->judul(), QStringLiteral("Tidak ada kontrak yang cocok"));
        QCOMPARE(panel()->pesan(), QStringLiteral("Ubah kata kunci atau saringan Belum lunas / Lunas / Semua."));
        // Nothing failed here, so there is nothing to try again.
        QVERIFY(!panel()->tombolCoba());
        layar->fieldCari()->setText(QStringLiteral("   "));
        QCOMPARE(layar->cari(), QString());
        layar->pilihStatus(StatusTitipan::semua);
        QCOMPARE(layar->kontrakTampil().size(), semua);
        QVERIFY(layar->kontrakTertunda() == tertunda);
    }

    // A tap on a row opens its detail; "Bayar Titipan" there opens the form for the same
    // contract; a saved payment reloads. "Tutup" or the cross opens nothing more. The pay button
    // opens the form directly; a form left without saving reloads nothing.
    void ketukBaris()
    {
        buka();
        catatan->jawabRincian = true;
        catatan->simpan = true;
        uji::tenang(); // the rows have appeared
        QVERIFY(!layar->barisKontrak().isEmpty());
        titipan::BarisKontrak *b = layar->barisKontrak().first();
        // Copied before the tap, because the reload that follows may replace the row widgets.
        const QString id = b->kontrak().id();
        const int muat = layar->jumlahSelesai();
        // A point near the left edge at half height, meant for the row itself and not for its pay
        // button.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(40, b->height() / 2));
        QTRY_COMPARE(catatan->rincian, QStringList{id});
        QTRY_COMPARE(catatan->form, QStringList{id});
        QVERIFY(tungguMuat(muat));

        // The detail's receipt operation goes to the page's receipt action, "UANG TITIPAN" when
        // no kind is given.
        QVERIFY(catatan->operasi);
        catatan->operasi(bayar("95", "100"), true, QStringLiteral("PELUNASAN UANG TITIPAN ROW"));
        catatan->operasi(bayar("96", "100"), false, QString());
        QTRY_COMPARE(catatan->kuitansi, (QStringList{"95 cetak PELUNASAN UANG TITIPAN ROW", "96 unduh UANG TITIPAN"}));

        // Both answers that do not lead to payment, first false and then no value.
        for (const std::optional<bool> &jawab : {std::optional<bool>(false), std::optional<bool>()}) {
            catatan->jawabRincian = jawab;
            uji::tenang();
            const auto tertunda = layar->kontrakTertunda();
            // Fetched again on each round, as the row used before may have gone with the reload.
            b = layar->barisKontrak().first();
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(40, b->height() / 2));
            // The condition asks whether jawab holds a value, not whether it is true. The round
            // with false therefore expects 2 details opened so far, and the round with no value
            // expects 3.
            QTRY_VERIFY(catatan->rincian.size() == (jawab ? 2 : 3));
            // Leaves time for a form that should not open; checking at once would pass even if one
            // were on its way.
            uji::tenang();
            QCOMPARE(catatan->form.size(), 1);
            QVERIFY(layar->kontrakTertunda() == tertunda);
        }

        // Now the form is left without saving, so the handle read next must still be the current
        // one afterwards.
        catatan->simpan = false;
        const auto tertunda = layar->kontrakTertunda();
        QTest::mouseClick(layar->barisKontrak().first()->tombolBayar(), Qt::LeftButton);
        QTRY_COMPARE(catatan->form.size(), 2);
        // Still 3 from the taps before, so the pay button has not gone through the detail.
        QCOMPARE(catatan->rincian.size(), 3);
        uji::tenang();
        QVERIFY(layar->kontrakTertunda() == tertunda);
    }

    // The page closed while the payment form is open loads nothing when the form closes.
    void tutupSaatForm()
    {
        {
            // The inner block destroys the test's server before the sandbox addresses are put back
            // after it.
            uji::KaveraUji kavera;
            kavera.server.jawab("/api/Kontrak/getAll",
                                uji::JawabanUji::json(
                                    uji::j("{'status':true,'list_data':[{'arkon_id':'1','arkon_no':'K-1','prj_id':'17',"
                                           "'cus_nm':'Irfan','arkon_status':'0','new_arkon_id':'0','nom_titipan':"
                                           "'1000000','nom_titipan_bayar':'0'}]}")));
            kavera.server.jawab("/api/Pembayaran_titipan_konsumen/getAll",
                                uji::JawabanUji::json(uji::j("{'status':true,'list_pembayaran_titipan':[]}")));
            // On the heap and shared with the hook, since the waiting form goes on reading it
            // after the page is gone.
            auto pintu = std::make_shared<bool>(false);
            std::shared_ptr<Catatan> c = catatan;
            penjaga.ganti(TitipanScreen::pembukaForm(),
                          [c, pintu](QWidget *, KontrakTitipan k, std::shared_ptr<KaveraApi>) -> QCoro::Task<bool> {
                              c->form.append(k.id());
                              // Keeps the form open until the test raises the flag. Each pause
                              // gives control back to the event loop, so the page can be closed
                              // meanwhile.
                              while (!*pintu) {
                                  QCoro::Task<> t = QCoro::sleepFor(std::chrono::milliseconds(5));
                                  co_await std::move(t);
                              }
                              co_return true;
                          });
            bukaServerSendiri(kavera);
            QVERIFY(tungguMuat(0));
            layar->bayar(layar->kontrak()->first());
            QTRY_COMPARE(catatan->form.size(), 1);
            // The page disappears while its payment routine still waits for the form's answer,
            // which is the moment under test.
            bingkai.reset();
            layar = nullptr;
            uji::tungguJaringanSepi();
            // Counted after the network has gone quiet, so a late request of the first load is not
            // taken for a reload.
            const int sebelum = kavera.server.jumlah("/api/Kontrak/getAll");
            *pintu = true;
            // Time for the form to see the flag and return true. With the page still open that
            // answer would cause a reload.
            uji::tenang(10);
            QCOMPARE(kavera.server.jumlah("/api/Kontrak/getAll"), sebelum);
            tutupServerSendiri();
        }
        // The tests that follow speak to the sandbox again.
        alamat::aturUntukUji(sandbox.alamatKavera(), sandbox.alamatWeb(), sandbox.alamatPendamping());
    }

    // The history rows print or save their receipt as "UANG TITIPAN"; a payment row has no tap.
    void kuitansiRiwayat()
    {
        buka();
        layar->pilihTab(1);
        uji::tenang();
        titipan::BarisRiwayat *r = layar->barisRiwayat().first();
        const QString id = r->bayar().id();
        QTest::mouseClick(r->tombolCetak(), Qt::LeftButton);
        QTest::mouseClick(r->tombolUnduh(), Qt::LeftButton);
        // Both clicks are recorded in the order they were made, each with the id of the same row.
        QTRY_COMPARE(catatan->kuitansi, (QStringList{id + u" cetak UANG TITIPAN"_qs, id + u" unduh UANG TITIPAN"_qs}));
        QCOMPARE(r->tombolCetak()->toolTip(), QStringLiteral("Cetak kuitansi"));
        QCOMPARE(r->tombolUnduh()->toolTip(), QStringLiteral("Unduh kuitansi (PDF)"));
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(40, r->height() / 2));
        uji::tenang();
        QVERIFY(catatan->rincian.isEmpty());
    }

    // "Pilih Tanggal" cancelled keeps the period and loads nothing; a picked range reloads the
    // history only; removing its filter returns to "Semua". Each period's dates.
    void periode()
    {
        buka();
        layar->pilihTab(1);
        // Empty stands for a cancelled picker. The hook reads the variable at each call, so
        // setting it later changes the next answer.
        std::optional<RentangTanggal> jawab;
        std::optional<PilihanRentang> ditanya;
        penjaga.ganti(TitipanScreen::pemilihRentang(),
                      [&](QWidget *, PilihanRentang p) -> QCoro::Task<std::optional<RentangTanggal>> {
                          ditanya = p;
                          co_return jawab;
                      });
        // As with the contracts, an unchanged handle means the history was not loaded again.
        const auto riwayat = layar->riwayatTertunda();
        tunggu(layar->pilihPeriode(Periode::kustom));
        QCOMPARE(layar->periode(), Periode::semua);
        QVERIFY(layar->riwayatTertunda() == riwayat);
        QVERIFY(ditanya);
        QCOMPARE(ditanya->pertama, QDate(2018, 1, 1));

        // From 25 to 5 days ago, both ends included, which makes 21 days.
        jawab = RentangTanggal{QDate::currentDate().addDays(-25), QDate::currentDate().addDays(-5)};
        const auto kontrak = layar->kontrakTertunda();
        const std::optional<QDateTime> dimuat = layar->dimuat();
        const int muat = layar->jumlahSelesai();
        tunggu(layar->pilihPeriode(Periode::kustom));
        QCOMPARE(layar->periode(), Periode::kustom);
        QVERIFY(tungguMuat(muat));
        QVERIFY(layar->kontrakTertunda() == kontrak);
        // The time shown as last updated belongs to complete loads; loading the history alone must
        // not move it.
        QCOMPARE(layar->dimuat(), dimuat);
        const QList<PembayaranTitipan> dalam = tunggu(api->fetchPembayaranTitipan(jawab->awal, kProyek, jawab->akhir));
        QCOMPARE(layar->riwayat()->size(), dalam.size());
        QCOMPARE(layar->barFilter()->aktif().first().label, u"Periode: "_qs + teksRentang(*jawab));
        // The picker offers the range picked before.
        tunggu(layar->pilihPeriode(Periode::kustom));
        QCOMPARE(ditanya->awal, *jawab);
        // One less than the current count makes the first condition true at once, so this waits
        // merely until neither list is busy, whether or not the same range started another load.
        QVERIFY(tungguMuat(layar->jumlahSelesai() - 1));
        // Read once the page is idle, so the next wait is met by the load that the removal starts.
        const int lagi = layar->jumlahSelesai();
        layar->barFilter()->aktif().first().onHapus();
        QVERIFY(tungguMuat(lagi));
        QCOMPARE(layar->periode(), Periode::semua);
        // The picked range outlives the removal of its filter and is there for the next time the
        // picker opens.
        QCOMPARE(layar->rentangKustom(), jawab);
    }
    void rentang_data()
    {
        QTest::addColumn<int>("periode");
        QTest::addColumn<bool>("kustom");
        QTest::addColumn<QDate>("dari");
        QTest::addColumn<QDate>("sampai");
        // A fixed day in place of today, so the expected dates hold whenever the test runs.
        const QDate h(2026, 3, 15);
        // Today counts as one of the days: 9 to 15 March is 7 days, so the start is today minus 6.
        QTest::newRow("7 hari") << int(Periode::hari7) << false << QDate(2026, 3, 9) << h;
        // 14 to 28 February gives 15 days and 1 to 15 March another 15, together 30.
        QTest::newRow("30 hari") << int(Periode::hari30) << false << QDate(2026, 2, 14) << h;
        QTest::newRow("bulan ini") << int(Periode::bulanIni) << false << QDate(2026, 3, 1) << h;
        QTest::newRow("tahun ini") << int(Periode::tahunIni) << false << QDate(2026, 1, 1) << h;
        QTest::newRow("semua") << int(Periode::semua) << false << QDate(2015, 1, 1) << QDate(2027, 12, 31);
        // With no range picked yet the custom period falls back to the current month up to today.
        QTest::newRow("pilih tanpa rentang") << int(Periode::kustom) << false << QDate(2026, 3, 1) << h;
        QTest::newRow("pilih") << int(Periode::kustom) << true << QDate(2025, 5, 1) << QDate(2025, 6, 30);
    }
    void rentang()
    {
        QFETCH(int, periode);
        QFETCH(bool, kustom);
        QFETCH(QDate, dari);
        QFETCH(QDate, sampai);
        // Just the last row passes a range; the others show the result without one.
        const std::optional<RentangTanggal> r =
            kustom ? std::optional<RentangTanggal>(RentangTanggal{QDate(2025, 5, 1), QDate(2025, 6, 30)})
                   : std::nullopt;
        QCOMPARE(TitipanScreen::rentangTitipan(Periode(periode), r, QDate(2026, 3, 15)),
                 (RentangTanggal{dari, sampai}));
    }

    // A third click on a title returns to the order by remaining; "Tampilkan semua" stays through
    // a reload and a new search.
    void urutDanBatas()
    {
        buka();
        layar->pilihStatus(StatusTitipan::semua);
        const QStringList awal = idKontrak(layar->kontrakTampil());
        // Looked up anew for each click, since sorting may rebuild the header and leave an old
        // pointer dangling. The title with index 1 belongs to the unit column.
        const auto judul = [&] { return layar->kepala()->findChild<JudulUrut *>(QStringLiteral("judulKolom.1")); };
        QTRY_VERIFY(judul());
        judul()->klik();
        QCOMPARE(layar->urutKontrak(), (UrutTabel{int(kolomKtUnit), false}));
        QTRY_VERIFY(judul());
        judul()->klik();
        QTRY_VERIFY(judul());
        judul()->klik();
        QVERIFY(!layar->urutKontrak().adaKolom());
        // Clearing the sort must bring back the very order seen before the first click.
        QCOMPARE(idKontrak(layar->kontrakTampil()), awal);

        // Sets both limits directly, with two different numbers so that a mix-up between the lists
        // would show.
        layar->setBatasKontrak(500);
        layar->setBatasRiwayat(300);
        const int muat = layar->jumlahSelesai();
        layar->segarkan();
        QVERIFY(tungguMuat(muat));
        layar->setCari(QStringLiteral("a"));
        QCOMPARE(layar->batasKontrak(), 500);
        QCOMPARE(layar->batasRiwayat(), 300);
    }

    // The payment list of one contract: a placeholder while pending, the failure or the empty
    // notice, or one line per payment whose buttons call the operation with "UANG TITIPAN".
    void daftarBayar()
    {
        QStringList dipanggil;
        const KuitansiTitipan op = [&](const PembayaranTitipan &p, bool cetak, const QString &jenis) {
            dipanggil << p.id() + (cetak ? u" cetak "_qs : u" unduh "_qs) + jenis;
        };
        // The short pause makes the result arrive after the widget is built; without it the
        // loading state could not be observed. The list is taken by value, so it lives in the
        // coroutine through the pause.
        const auto tunggal = [](QList<PembayaranTitipan> d) -> QCoro::Task<QList<PembayaranTitipan>> {
            QCoro::Task<> t = QCoro::sleepFor(std::chrono::milliseconds(1));
            co_await std::move(t);
            co_return d;
        };
        // The co_return after the throw is not reached, but it makes this a coroutine. The
        // exception is then kept in the task and comes out where the result is awaited, not at the
        // call.
        const auto gagal = []() -> QCoro::Task<QList<PembayaranTitipan>> {
            throw ApiException(QStringLiteral("Server <b>sibuk</b>"));
            co_return {};
        };
        PembayaranTitipan dua = bayar("2", "3000000", "KWT/9");
        // Marks a payment made up of two rows, which the list shows as "2 termin".
        dua.jumlahBaris = 2;
        {
            DaftarBayarTitipan d(HasilBersama<QList<PembayaranTitipan>>(tunggal({bayar("1", "1500000"), dua})), op);
            QCOMPARE(d.keadaan(), DaftarBayarTitipan::Keadaan::memuat);
            QVERIFY(d.findChild<MemuatIsi *>());
            QTRY_COMPARE(d.keadaan(), DaftarBayarTitipan::Keadaan::ada);
            QCOMPARE(d.tombolCetak().size(), 2);
            const QList<TeksDua *> teks = d.findChildren<TeksDua *>();
            QStringList baris;
            for (const TeksDua *t : teks)
                baris << t->utama() + u'|' + t->kedua();
            // The receipt number appears just where there is one, and the second line beside the
            // amount stays empty for a payment of one term.
            QCOMPARE(baris, (QStringList{"BM/TTP/1|05/03/2024 · TRANSFER", "Rp 1.500.000|",
                                         "BM/TTP/2|05/03/2024 · Kuitansi KWT/9 · TRANSFER", "Rp 3.000.000|2 termin"}));
            // Print on the second line and download on the first, so a button tied to the wrong
            // payment would be noticed.
            QTest::mouseClick(d.tombolCetak().at(1), Qt::LeftButton);
            QTest::mouseClick(d.tombolUnduh().at(0), Qt::LeftButton);
            QCOMPARE(dipanggil, (QStringList{"2 cetak UANG TITIPAN", "1 unduh UANG TITIPAN"}));
        }
        {
            DaftarBayarTitipan d(HasilBersama<QList<PembayaranTitipan>>(tunggal({})), op);
            QTRY_COMPARE(d.keadaan(), DaftarBayarTitipan::Keadaan::kosong);
            QCOMPARE(d.teksPesan(), QStringLiteral("Belum ada pembayaran titipan untuk kontrak ini."));
        }
        {
            DaftarBayarTitipan d(HasilBersama<QList<PembayaranTitipan>>(gagal()), op);
            QTRY_COMPARE(d.keadaan(), DaftarBayarTitipan::Keadaan::gagal);
            // The text is compared as plain characters: the tags in the server's message stay in
            // it as written.
            QCOMPARE(d.teksPesan(), QStringLiteral("Riwayat pembayaran tidak dapat dimuat: Server <b>sibuk</b>"));
            QVERIFY(d.tombolCetak().isEmpty());
        }
    }

    // A failed contract list shows its panel with "Coba lagi", which loads again; the history
    // is not affected and the time of the last complete load is not set.
    void gagal()
    {
        {
            uji::KaveraUji kavera;
            const QByteArray tolak = uji::j("{'status':false,'message':'Server sedang pemeliharaan'}");
            // A queued answer serves one request and takes precedence. The first load is refused,
            // and the retry gets the standing answer set next.
            kavera.server.antri("/api/Kontrak/getAll", uji::JawabanUji::json(tolak));
            kavera.server.jawab("/api/Kontrak/getAll",
                                uji::JawabanUji::json(
                                    uji::j("{'status':true,'list_data':[{'arkon_id':'1','arkon_no':'K-1','prj_id':'17',"
                                           "'cus_nm':'Irfan','arkon_status':'0','new_arkon_id':'0','nom_titipan':"
                                           "'1000000','nom_titipan_bayar':'0'}]}")));
            kavera.server.jawab("/api/Pembayaran_titipan_konsumen/getAll",
                                uji::JawabanUji::json(uji::j(
                                    "{'status':true,'list_pembayaran_titipan':[{'prop_ttp_id':'9','prop_ttp_no':'BM/9',"
                                    "'arkon_no':'K-1','total_pembayaran':'250000','prop_ttp_tgl':'2026-02-01',"
                                    "'prop_ttp_ket':'Titipan <b>ROW</b> & gang'}]}")));
            bukaServerSendiri(kavera);
            // A failed load counts as finished too, so the same wait works here.
            QVERIFY(tungguMuat(0));
            QCOMPARE(layar->galatKontrak(), std::optional<QString>(u"Server sedang pemeliharaan"_qs));
            QVERIFY(panel());
            QCOMPARE(panel()->judul(), QStringLiteral("Gagal memuat kontrak"));
            QCOMPARE(panel()->pesan(), QStringLiteral("Server sedang pemeliharaan"));
            // With one of the two lists failed the load was not complete, so there is no time to
            // show and the status line leaves out "diperbarui".
            QVERIFY(!layar->dimuat());
            QVERIFY(!layar->teksSubjudul().contains(QStringLiteral("diperbarui")));
            layar->pilihTab(1);
            QCOMPARE(layar->barisRiwayat().size(), 1);
            // A note holding markup is shown as written.
            const QString tip = layar->barisRiwayat().first()->selKeterangan()->toolTip();
            // Qt reads a tooltip that looks like markup as rich text, so the note has to be
            // escaped to show its tags and the ampersand literally.
            QVERIFY2(tip.contains(u"Titipan &lt;b&gt;ROW&lt;/b&gt; &amp; gang"_qs), qPrintable(tip));
            layar->pilihTab(0);
            QVERIFY(panel() && panel()->tombolCoba());
            QCOMPARE(panel()->tombolCoba()->label(), QStringLiteral("Coba lagi"));
            // Read before the click, so the wait below is met by the retry and not by the failed
            // load.
            const int muat = layar->jumlahSelesai();
            QTest::mouseClick(panel()->tombolCoba(), Qt::LeftButton);
            QVERIFY(tungguMuat(muat));
            QCOMPARE(layar->kontrak()->size(), 1);
            QVERIFY(layar->dimuat());
            tutupServerSendiri();
        }
        alamat::aturUntukUji(sandbox.alamatKavera(), sandbox.alamatWeb(), sandbox.alamatPendamping());
    }

    // A reload while a load runs: the older contract answer, ending first, is neither shown nor
    // clears the busy flag; the newest one's does. A period change meanwhile leaves the
    // contracts alone.
    void muatBertumpuk()
    {
        {
            uji::KaveraUji kavera;
            // Two answers that differ in the customer's name alone, which later tells whose answer
            // the page shows.
            const auto kontrak = [](const char *nama) {
                const QByteArray teks = QByteArray("{'status':true,'list_data':[{'arkon_id':'1','arkon_no':'K-1',"
                                                   "'prj_id':'17','cus_nm':'") +
                                        nama +
                                        "','arkon_status':'0','new_arkon_id':'0','nom_titipan':'1000000',"
                                        "'nom_titipan_bayar':'0'}]}";
                return uji::JawabanUji::json(uji::j(teks.constData()));
            };
            // The gates hold each answer back until the test opens it, which fixes the order in
            // which the two loads end.
            auto pintuPertama = std::make_shared<uji::PintuUji>();
            auto pintuKedua = std::make_shared<uji::PintuUji>();
            kavera.server.antri("/api/Kontrak/getAll", kontrak("Lama").ditahan(pintuPertama));
            kavera.server.antri("/api/Kontrak/getAll", kontrak("Baru").ditahan(pintuKedua));
            kavera.server.jawab("/api/Pembayaran_titipan_konsumen/getAll",
                                uji::JawabanUji::json(uji::j("{'status':true,'list_pembayaran_titipan':[]}")));
            bukaServerSendiri(kavera);
            // tungguMuat would not return here, because it also waits for the contracts and their
            // answer is held.
            QVERIFY(tungguSampai([&] { return layar->riwayat().has_value(); }, 20000));
            QVERIFY(layar->sibukKontrak());
            QVERIFY(layar->lapisan()->sibuk());
            // The history tab is usable while the contracts load; back on the contracts, the
            // blank until their answer.
            layar->pilihTab(1);
            QVERIFY(!layar->lapisan()->sibuk());
            QCOMPARE(layar->konten()->objectName(), QStringLiteral("titipan.daftarRiwayat"));
            layar->pilihTab(0);
            QCOMPARE(layar->konten()->objectName(), QStringLiteral("titipan.memuat"));
            QVERIFY(!layar->tombolMuatUlang()->isEnabled());
            // Called directly, as the button is disabled while the contracts load.
            layar->segarkan();
            // Both requests must have reached the server before the first gate opens; otherwise
            // the older answer could arrive while it was still the newest.
            QVERIFY(tungguSampai([&] { return kavera.server.jumlah("/api/Kontrak/getAll") == 2; }, 20000));
            pintuPertama->buka();
            // Gives the older answer time to come in and be discarded before the page is checked.
            uji::tenang(10);
            QVERIFY(!layar->kontrak());
            QVERIFY(layar->sibukKontrak());
            pintuKedua->buka();
            QVERIFY(tungguSampai([&] { return !layar->sibukKontrak(); }, 20000));
            QCOMPARE(baca::s(layar->kontrak()->first().data, "cus_nm"), QStringLiteral("Baru"));
            QCOMPARE(layar->konten()->objectName(), QStringLiteral("titipan.daftarKontrak"));
            QVERIFY(!layar->lapisan()->sibuk());
            tutupServerSendiri();
        }
        alamat::aturUntukUji(sandbox.alamatKavera(), sandbox.alamatWeb(), sandbox.alamatPendamping());
    }

    // A project id the user may not open starts on the first project of the list; the project
    // menu: the chosen project again loads nothing, another one loads both lists.
    void proyekDanOffline()
    {
        // No project of the list has this id, so the page has to choose one itself.
        buka(QStringLiteral("999"));
        QVERIFY(layar->proyekList() && !layar->proyekList()->isEmpty());
        QCOMPARE(layar->proyek()->id, layar->proyekList()->first().id);
        const auto tertunda = layar->kontrakTertunda();
        tunggu(layar->fieldProyek()->ketuk());
        MenuPil *m = nullptr;
        // Assigns inside the condition, so the menu is looked for again on each try until it is
        // open.
        QTRY_VERIFY((m = MenuPil::terbuka(layar)));
        QVERIFY(m->pilih(layar->proyek()->id));
        // Time for a load that should not start when the current project is chosen again.
        uji::tenang();
        QVERIFY(layar->kontrakTertunda() == tertunda);
        tunggu(layar->fieldProyek()->ketuk());
        QTRY_VERIFY((m = MenuPil::terbuka(layar)));
        QString lain;
        // Takes the first project in the menu that is not the current one.
        for (const QString &id : m->nilai())
            if (id != layar->proyek()->id && lain.isEmpty())
                lain = id;
        QVERIFY(!lain.isEmpty());
        const int muat = layar->jumlahSelesai();
        QVERIFY(m->pilih(lain));
        QVERIFY(tungguMuat(muat));
        QCOMPARE(layar->proyek()->id, lain);
        QCOMPARE(idKontrak(*layar->kontrak()), idKontrak(kontrakKavera(lain)));

        // While answers come from the cache the status line tells since when, in the warning
        // colour.
        KaveraApi::offlineSejak = QDateTime(QDate(2026, 12, 30), QTime(14, 5));
        QCOMPARE(
            layar->subjudul()->teks(),
            u"Uang titipan konsumen: ROW, biaya pinggir, gang, administrasi  ·  offline, data 30/12/2026 14:05"_qs);
        QCOMPARE(layar->subjudul()->gaya().warna.warna(), Tok::aktif().peringatan);
        KaveraApi::offlineSejak = std::nullopt;
        QVERIFY(layar->subjudul()->teks().contains(u"  ·  diperbarui "_qs));
        QCOMPARE(layar->subjudul()->gaya().warna.warna(), Tok::aktif().teksSekunder);
    }

    // The narrow layout: the refresh icon with its tooltip, the tapping hint, the sort menu.
    void sempit()
    {
        // Narrow enough for the small layout, and tall so that more rows fit.
        buka(kProyek, 420, 1200);
        QVERIFY(layar->ikonMuatUlang()->isVisible());
        QVERIFY(!layar->tombolMuatUlang()->isVisible());
        QCOMPARE(layar->ikonMuatUlang()->toolTip(), QStringLiteral("Muat Ulang"));
        // The wording changes with the layout: "Ketuk" here, where the wide page says "Klik".
        QCOMPARE(layar->petunjuk()->teks(),
                 QStringLiteral("Ketuk kontrak untuk melihat termin titipan & riwayat bayarnya."));
        // Tried repeatedly, because the sort button may be created a moment after the page is
        // shown.
        QTRY_VERIFY(layar->kepala()->tombolUrut());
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
        // Checked before anything is loaded, so a normal run loses no time on pictures.
        if (uji::folderGambar().isEmpty())
            QSKIP("LOTWISE_GAMBAR names no folder");
        // Replaces the theme set by init. It comes before the page is built, so the widgets start
        // with the right colours.
        uji::terapkanTema(gelap);
        buka(QStringLiteral("14"), lebar, lebar < 720 ? 1400 : 900);
        const QString nama = QString::fromLatin1(QTest::currentDataTag());
        layar->pilihStatus(StatusTitipan::semua);
        // Calls the helper of the same name that takes a text, not this test again.
        gambar(u"tagihan_"_qs + nama);
        layar->pilihTab(1);
        gambar(u"riwayat_"_qs + nama);
        // The payment list is drawn at one fixed width, so the narrow rows would just repeat the
        // same picture.
        if (lebar > 720) {
            // Has no parent, so it must be deleted by hand below. The date range is far wider than
            // needed to take in the contract's whole history, and the operation is left empty
            // since no button is pressed.
            auto *d = new DaftarBayarTitipan(
                HasilBersama<QList<PembayaranTitipan>>(api->fetchPembayaranTitipan(
                    QDate(2000, 1, 1), QStringLiteral("17"), QDate(2100, 12, 31), QStringLiteral("KTR/BPM/0001"))),
                {});
            // Waits for whichever state follows loading, so a failure or an empty list is drawn as
            // well.
            QVERIFY(tungguSampai([&] { return d->keadaan() != DaftarBayarTitipan::Keadaan::memuat; }, 20000));
            // The height depends on how the text wraps, so it is asked for at the width used.
            d->resize(820, d->heightForWidth(820));
            QPixmap pm(d->size());
            pm.fill(Tok::aktif().permukaan);
            d->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
            QVERIFY(pm.save(uji::folderGambar() + u"/titipan_daftarBayar_"_qs + nama + u".png"_qs));
            delete d;
        }
    }
};

// Creates the application object that widgets need and runs the slots. The moc output is included
// after it because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TitipanScreenTest)
#include "titipan_screen_test.moc"
