// The role settings page against the real sandbox process: the IT gate, one working copy for
// every role saved together after the question, the check that nobody saved meanwhile, the wait
// for the first load, a failed title fetch with its retry, the leave guard around a held save,
// and the extra-roles dialog's search, pick and result; with the pictures for review.
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "aplikasi_uji.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/baris.h"
#include "screens/peran/atur_peran_screen.h"
#include "screens/peran/dialog_peran_tambahan.h"
#include "services/atur_peran.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "services/pengaturan_peran.h"
#include "services/peran.h"
#include "shell/halaman.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/json.h"
#include "widgets/daftar_orang.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/motion.h"
#include "widgets/saklar.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

QString teksDi(const QWidget *w, const QString &nama)
{
    const auto *t = w->findChild<TeksTema *>(nama);
    return t ? t->teks() : QString();
}

DialogPeranTambahan *dialogTerbuka()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = w->findChild<DialogPeranTambahan *>())
            if (d->isVisible())
                return d;
    return nullptr;
}

// A back-office list of `n` employees, every 7th a cashier.
QList<Baris> barisKaryawan(int n)
{
    QList<Baris> rows;
    for (int i = 0; i < n; ++i) {
        boost::json::object o;
        o["kry_id"] = std::to_string(2000 + i);
        o["kry_nm"] = "Karyawan " + std::to_string(i);
        o["jab_nm"] = i % 7 == 0 ? "KASIR" : (i % 5 == 0 ? " i.t. " : "STAFF GUDANG");
        rows.append(Baris::dari(std::move(o)));
    }
    return rows;
}

} // namespace

class AturPeranScreenTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> folderData;
    UserSession admin;
    UserSession manajer;
    std::unique_ptr<KontenShell> bingkai;
    AturPeranScreen *layar = nullptr;

    void buka(const UserSession &s, int lebar = 1280, int tinggi = 900)
    {
        bingkai.reset(AturPeranScreen::halaman(s));
        layar = qobject_cast<AturPeranScreen *>(bingkai->isi());
        QVERIFY(layar);
        bingkai->resize(lebar, tinggi);
        bingkai->show();
        QVERIFY(tungguSampai([&] { return layar->siap() || layar->tertutup(); }, 20000));
    }

    void tungguKaryawan()
    {
        QVERIFY(tungguSampai([&] { return layar->dataKaryawan()->keadaan() != DataKaryawan::Keadaan::memuat; }, 20000));
        uji::tenang();
    }

    // The page's save through its question, answered yes; the (ok, message) it ended with.
    std::pair<bool, QString> terapkan()
    {
        QSignalSpy selesai(layar, &AturPeranScreen::tersimpan);
        layar->findChild<Tombol *>(QStringLiteral("atur.terapkan"))->klik();
        QWidget *tanya = uji::tungguKonfirmasi(layar, QStringLiteral("atur.konfirmasi"));
        if (!tanya || !uji::jawabYa(tanya) || !selesai.wait(20000))
            return {false, QStringLiteral("(tidak selesai)")};
        return {selesai.first().at(0).toBool(), selesai.first().at(1).toString()};
    }

    // `diam`: after the animations settle (a spinner never does: off for a busy state).
    void gambar(const QString &nama, QWidget *akar = nullptr, bool diam = true)
    {
        const QString folder = uji::folderGambar();
        QWidget *w = akar ? akar : bingkai.get();
        if (folder.isEmpty() || !w)
            return;
        if (diam)
            QVERIFY(uji::tungguGerakDiam(w));
        QPixmap pm(w->size());
        pm.fill(Tok::aktif().latarHalaman);
        w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(pm.save(folder + u"/atur_peran_"_qs + nama + u".png"_qs));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        DialogMotion::durasiMs() = 1;
        folderData = std::make_unique<uji::FolderDataUji>();
        admin = tunggu(AuthService::login("KRS", "demo123", "admin"));
        manajer = tunggu(AuthService::login("KRS", "demo123", "manajer"));
    }

    void init() { uji::terapkanTema(); }

    void cleanup()
    {
        bingkai.reset();
        layar = nullptr;
        sandbox.tunda(0);
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        uji::tungguJaringanSepi();
    }

    void bukanItTertutup()
    {
        buka(manajer);
        QVERIFY(layar->tertutup());
        QCOMPARE(teksDi(layar, QStringLiteral("atur.tertutup.judul")), QStringLiteral("Khusus IT"));
        QVERIFY(!layar->findChild<QWidget *>(QStringLiteral("atur.terapkan")));
        gambar(QStringLiteral("tertutup"));
    }

    // The first load decides the working copy: a page opened over the built-in settings while
    // the server holds the company's document takes the document, not the defaults.
    void salinanDariServer()
    {
        PengaturanPeranStore::aktif = PengaturanPeran::bawaan();
        QCoro::Task<void> muat = PengaturanPeranStore::muat(admin); // in flight as the page opens
        buka(admin);
        tunggu(std::move(muat));
        QVERIFY(PengaturanPeranStore::aktifDariServer());
        QVERIFY(!layar->salinan().diubah.isEmpty());
        QCOMPARE(layar->salinan().diubah, PengaturanPeranStore::aktif.value().diubah);
        QVERIFY(teksDi(layar, QStringLiteral("atur.baris"))
                    .startsWith(u"Berlaku untuk semua perangkat KRS  ·  terakhir diubah "));
        QVERIFY(!layar->findChild<Tombol *>(QStringLiteral("atur.terapkan"))->isEnabled());
    }

    // Edits of several roles live in one copy and go out together; the answer's stamp and
    // author show in the heading, and the store's active settings carry the edits.
    void simpanSemuaPeran()
    {
        buka(admin);
        tungguKaryawan();
        auto *label = layar->findChild<IsianForm *>(QStringLiteral("atur.label"));
        uji::ketik(label->lineEdit(), QStringLiteral("Kasir Utama"));
        QVERIFY(layar->dirty());
        QVERIFY(layar->findChild<Tombol *>(QStringLiteral("atur.terapkan"))->isEnabled());

        // 31 page switches, none for the home page
        QCOMPARE(layar->findChildren<Saklar *>(QRegularExpression(QStringLiteral("^atur\\.menu\\."))).size(), 31);
        QVERIFY(!layar->findChild<Saklar *>(QStringLiteral("atur.menu.beranda")));

        layar->pilihPeran(Peran::admKpr);
        uji::tenang();
        layar->tambahJabatan(QStringLiteral("KASIR")); // moves from kasir
        layar->findChild<Saklar *>(QStringLiteral("atur.menu.kontrak"))->segarkan();
        layar->setMenu(Hal::kontrak, false);
        QVERIFY(!layar->salinan().untuk(Peran::kasir).jabatan.contains(QStringLiteral("KASIR")));
        QVERIFY(!layar->salinan().untuk(Peran::admKpr).menu.contains(Hal::kontrak));

        layar->pilihPeran(Peran::kasir);
        uji::tenang();
        QVERIFY(tungguSampai([&] {
            auto *l = layar->findChild<IsianForm *>(QStringLiteral("atur.label"));
            return l && l->isVisible() && l->teks() == u"Kasir Utama"_qs;
        }));
        auto *baris = layar->findChild<KontrolKlik *>(QStringLiteral("atur.peran.kasir"));
        QVERIFY(baris);

        const auto [ok, pesan] = terapkan();
        QVERIFY2(ok, qPrintable(pesan));
        QCOMPARE(pesan, QStringLiteral("Pengaturan peran tersimpan."));
        QVERIFY(!layar->dirty());
        const PengaturanPeran aktif = PengaturanPeranStore::aktif.value();
        QCOMPARE(aktif.untuk(Peran::kasir).label, QStringLiteral("Kasir Utama"));
        QCOMPARE(aktif.peranDari(QStringLiteral("KASIR")), Peran::admKpr);
        QVERIFY(!aktif.untuk(Peran::admKpr).menu.contains(Hal::kontrak));
        QVERIFY(teksDi(layar, QStringLiteral("atur.baris")).endsWith(u" oleh Yoga Pratama"_qs));
        QCOMPARE(layar->salinan().diubah, aktif.diubah);
    }

    // Someone saved after the copy was taken (here the receipt-format page of this machine):
    // the save stops with their name and keeps the edits; after a reload the next save keeps
    // their receipt pattern.
    void stempelBergeser()
    {
        buka(admin);
        layar->ubahPeran(layar->salinan().untuk(Peran::legal).ubah({.ruang = QStringLiteral("Meja legal")}));
        const PengaturanPeran lain = PengaturanPeranStore::aktif.value().aturKwt(
            QStringLiteral("17"), AturKwt{QStringLiteral("{NO}/UJI"), 4, {}});
        QVERIFY(tunggu(PengaturanPeranStore::simpan(admin, lain)).ok);

        const auto [ok, pesan] = terapkan();
        QVERIFY(!ok);
        QCOMPARE(pesan, QStringLiteral("Pengaturan peran sudah diubah oleh Yoga Pratama. Muat ulang dulu."));
        QVERIFY(layar->dirty());
        QCOMPARE(layar->salinan().untuk(Peran::legal).ruang, QStringLiteral("Meja legal"));

        uji::PenjawabKonfirmasi buang(layar, QStringLiteral("atur.buangMuat"));
        tunggu(layar->muatUlang());
        QCOMPARE(buang.dijawab, 1);
        QVERIFY(!layar->dirty());
        layar->ubahPeran(layar->salinan().untuk(Peran::legal).ubah({.ruang = QStringLiteral("Meja legal")}));
        const auto [ok2, pesan2] = terapkan();
        QVERIFY2(ok2, qPrintable(pesan2));
        QCOMPARE(PengaturanPeranStore::aktif.value().kwtUntuk(QStringLiteral("17"))->pola, QStringLiteral("{NO}/UJI"));
        QCOMPARE(PengaturanPeranStore::aktif.value().untuk(Peran::legal).ruang, QStringLiteral("Meja legal"));
    }

    // An IT account retitled while its page is open: the server refuses the save, the refusal
    // shows as an error and the edits stay.
    void retitledDitolak()
    {
        const UserSession it2 = tunggu(AuthService::login("KRS", "demo123", "it2"));
        buka(it2);
        QVERIFY(layar->siap());
        layar->ubahPeran(layar->salinan().untuk(Peran::marketing).ubah({.ruang = QStringLiteral("Lapangan")}));
        QUrl url(sandbox.alamatPendamping() + u"/_sandbox/jabatan"_qs);
        const JawabanHttp j = tunggu(http::kirim("POST", url, {{"Content-Type", "application/x-www-form-urlencoded"}},
                                                 "kry=1011&jabatan=STAFF%20UMUM", 5000));
        QCOMPARE(j.status, 200);
        const auto [ok, pesan] = terapkan();
        QVERIFY(!ok);
        QCOMPARE(pesan, QStringLiteral("Hanya jabatan IT yang boleh mengubah pengaturan peran."));
        QVERIFY(layar->dirty());
        QCOMPARE(layar->salinan().untuk(Peran::marketing).ruang, QStringLiteral("Lapangan"));
        QVERIFY(layar->findChild<Tombol *>(QStringLiteral("atur.terapkan"))->isEnabled());
    }

    // A failed title fetch says so with a retry, instead of "Memuat…" for good.
    void jabatanGagalCobaLagi()
    {
        QVERIFY(sandbox.tolakSekali(QStringLiteral("Karyawan/getAll"), QStringLiteral("Server Kavera sibuk.")));
        buka(admin);
        tungguKaryawan();
        QCOMPARE(layar->dataKaryawan()->keadaan(), DataKaryawan::Keadaan::gagal);
        QVERIFY(teksDi(layar, QStringLiteral("atur.umum.teks")).contains(u"Server Kavera sibuk."_qs));
        gambar(QStringLiteral("jabatan_gagal"));
        layar->findChild<Tombol *>(QStringLiteral("atur.umum.cobaLagi"))->klik();
        tungguKaryawan();
        QCOMPARE(layar->dataKaryawan()->keadaan(), DataKaryawan::Keadaan::siap);
        QVERIFY(!layar->dataKaryawan()->jabatan().isEmpty());
        QVERIFY(teksDi(layar, QStringLiteral("atur.umum.teks")) != u"Memuat jabatan dari Kavera…"_qs);
    }

    // Leaving with edits asks; leaving during a held save waits for its answer, and then
    // leaves without asking, since nothing is left unsaved.
    void penjagaKeluar()
    {
        buka(admin);
        QVERIFY(tunggu(layar->bolehPindah()));
        layar->ubahPeran(layar->salinan().untuk(Peran::umum).ubah({.ruang = QStringLiteral("Lihat saja")}));
        {
            QCoro::Task<bool> t = layar->bolehPindah();
            QWidget *tanya = uji::tungguKonfirmasi(layar, QStringLiteral("atur.buang"));
            QVERIFY(tanya);
            auto *tetap = tanya->findChild<Tombol *>(QStringLiteral("dialog.tidak"));
            QVERIFY(tetap);
            tetap->klik();
            QVERIFY(!tunggu(std::move(t)));
        }
        QVERIFY(sandbox.tunda(1500));
        if (!uji::folderGambar().isEmpty())
            QVERIFY(uji::tungguGerakDiam(bingkai.get()));
        QSignalSpy selesai(layar, &AturPeranScreen::tersimpan);
        layar->findChild<Tombol *>(QStringLiteral("atur.terapkan"))->klik();
        QVERIFY(uji::jawabYa(uji::tungguKonfirmasi(layar, QStringLiteral("atur.konfirmasi"))));
        QVERIFY(tungguSampai([&] { return layar->menyimpan(); }));
        auto *tombol = layar->findChild<Tombol *>(QStringLiteral("atur.terapkan"));
        QCOMPARE(tombol->label(), QStringLiteral("Menyimpan…"));
        QVERIFY(!tombol->isEnabled());
        QVERIFY(layar->menyimpan());
        QVERIFY(tungguSampai([&] {
            const QWidget *t = bingkai->window()->findChild<QWidget *>(QStringLiteral("atur.konfirmasi"));
            return !t || !t->isVisible();
        }));
        gambar(QStringLiteral("menyimpan"), nullptr, false);
        QCOMPARE(selesai.count(), 0);
        const bool boleh = tunggu(layar->bolehPindah());
        QCOMPARE(selesai.count(), 1); // the save answered before leaving was allowed
        QVERIFY(boleh);
        QVERIFY(!layar->dirty());
    }

    // An edit made while the save is under way is kept (the page stays unsaved) and goes out with
    // the next save, which the first one's new stamp does not stop.
    void ubahSaatMenyimpan()
    {
        buka(admin);
        layar->ubahPeran(layar->salinan().untuk(Peran::manajer).ubah({.ruang = QStringLiteral("Laporan A")}));
        QVERIFY(sandbox.tunda(800));
        QSignalSpy selesai(layar, &AturPeranScreen::tersimpan);
        layar->findChild<Tombol *>(QStringLiteral("atur.terapkan"))->klik();
        QVERIFY(uji::jawabYa(uji::tungguKonfirmasi(layar, QStringLiteral("atur.konfirmasi"))));
        QVERIFY(tungguSampai([&] { return layar->menyimpan(); }));
        layar->ubahPeran(layar->salinan().untuk(Peran::manajer).ubah({.judulTugas = QStringLiteral("LAPORAN B")}));
        QVERIFY(selesai.wait(20000));
        QVERIFY(selesai.first().at(0).toBool());
        QVERIFY(layar->dirty());
        QCOMPARE(layar->salinan().untuk(Peran::manajer).judulTugas, QStringLiteral("LAPORAN B"));
        QCOMPARE(PengaturanPeranStore::aktif.value().untuk(Peran::manajer).ruang, QStringLiteral("Laporan A"));
        sandbox.tunda(0);
        const auto [ok, pesan] = terapkan();
        QVERIFY2(ok, qPrintable(pesan));
        QCOMPARE(PengaturanPeranStore::aktif.value().untuk(Peran::manajer).judulTugas, QStringLiteral("LAPORAN B"));
        QVERIFY(!layar->dirty());
    }

    // The page at both widths and in both themes, with an extra-role entry listed.
    void gambarHalaman()
    {
        buka(admin);
        tungguKaryawan();
        PeranTambahan rina{
            QStringLiteral("1001"), QStringLiteral("Rina Wulandari"), QStringLiteral("KASIR"), {Peran::admKpr}};
        QVERIFY(!layar->salinan().tambahanUntuk(rina.id));
        const AturPeranScreen::BukaTambahan asli = AturPeranScreen::pembukaTambahan();
        AturPeranScreen::pembukaTambahan() =
            [rina](QWidget *, PengaturanPeran, DataKaryawan *,
                   std::optional<PeranTambahan>) -> QCoro::Task<std::optional<PeranTambahan>> { co_return rina; };
        tunggu(layar->ubahTambahan(std::nullopt));
        AturPeranScreen::pembukaTambahan() = asli;
        uji::tenang();
        QVERIFY(layar->findChild<QWidget *>(QStringLiteral("atur.orang.1001")));
        gambar(QStringLiteral("lebar"));
        gambar(QStringLiteral("lebar_penuh"), layar->findChild<QScrollArea *>(QStringLiteral("atur.gulir"))->widget());
        uji::terapkanTema(true);
        gambar(QStringLiteral("lebar_gelap"));
        bingkai->resize(460, 900);
        QVERIFY(tungguSampai([&] { return layar->findChild<QWidget *>(QStringLiteral("atur.chipPeran")) != nullptr; }));
        gambar(QStringLiteral("sempit_gelap"));
        uji::terapkanTema(false);
        gambar(QStringLiteral("sempit"));

        // The entry goes at once with its delete button.
        layar->findChild<QWidget *>(QStringLiteral("atur.orang.1001"))
            ->findChild<IkonBulat *>(QStringLiteral("atur.orang.hapus"))
            ->klik();
        uji::tenang();
        QVERIFY(!layar->salinan().tambahanUntuk(rina.id));
        QVERIFY(!layar->findChild<QWidget *>(QStringLiteral("atur.orang.1001")) ||
                !layar->findChild<QWidget *>(QStringLiteral("atur.orang.1001"))->isVisible());
        QVERIFY(layar->dirty());
    }

    // The dialog: a search over name and title, a pick that adds the stored roles, no offer of
    // the employee's own role, "Ganti" keeping the ticks, and the entry it gives.
    void dialogTambahan()
    {
        QWidget jendela;
        jendela.resize(1000, 800);
        jendela.show();
        DataKaryawan data;
        data.setSiap(barisKaryawan(40));
        PengaturanPeran salinan = PengaturanPeran::bawaan().aturTambahan(
            {QStringLiteral("2007"), QStringLiteral("Karyawan 7"), QStringLiteral("KASIR"), {Peran::legal}});
        QCoro::Task<std::optional<PeranTambahan>> t = DialogPeranTambahan::buka(&jendela, salinan, &data, std::nullopt);
        QVERIFY(tungguSampai([] { return dialogTerbuka() != nullptr; }));
        DialogPeranTambahan *d = dialogTerbuka();
        QCOMPARE(d->judul(), QStringLiteral("Tambah peran untuk karyawan"));
        QVERIFY(!d->tombolSimpan()->isEnabled());
        QCOMPARE(d->daftar()->tampil().size(), 40);
        gambar(QStringLiteral("dialog"), &jendela);
        jendela.resize(420, 800);
        uji::terapkanTema(true);
        gambar(QStringLiteral("dialog_sempit_gelap"), &jendela);
        uji::terapkanTema(false);
        gambar(QStringLiteral("dialog_sempit"), &jendela);
        jendela.resize(1000, 800);

        uji::ketik(d->kolomCari()->edit(), QStringLiteral("  KASIR "));
        QCOMPARE(d->daftar()->tampil().size(), 6);
        QCOMPARE(d->daftar()->orang(d->daftar()->posisiBaris(0)).sub, QStringLiteral("KASIR · Kasir"));
        // Karyawan 7, the cashier with a stored extra role
        int baris7 = -1;
        for (int i = 0; i < int(d->daftar()->tampil().size()); ++i)
            if (d->daftar()->orang(d->daftar()->posisiBaris(i)).nama == u"Karyawan 7"_qs)
                baris7 = i;
        QVERIFY(baris7 >= 0);
        d->daftar()->pilihBaris(baris7);
        QVERIFY(tungguSampai([&] { return !d->chipPeran().isEmpty(); }));
        QCOMPARE(d->dicentang(), QList<Peran>{Peran::legal});
        for (ChipPil *c : d->chipPeran())
            QVERIFY(c->label() != u"Kasir"_qs && c->label() != u"Umum"_qs);
        QVERIFY(d->tombolSimpan()->isEnabled());
        gambar(QStringLiteral("dialog_pilih"), &jendela);
        uji::terapkanTema(true);
        gambar(QStringLiteral("dialog_pilih_gelap"), &jendela);
        uji::terapkanTema(false);

        // "Ganti": the ticks stay; an IT employee is not offered the full role.
        d->centang(Peran::admKpr);
        d->tombolGanti()->klik();
        QVERIFY(tungguSampai([&] { return d->kolomCari() != nullptr; }));
        d->cari(QStringLiteral("karyawan 5 it"));
        QCOMPARE(d->daftar()->tampil().size(), 1);
        d->daftar()->pilihBaris(0);
        QVERIFY(tungguSampai([&] { return !d->chipPeran().isEmpty(); }));
        for (ChipPil *c : d->chipPeran())
            QVERIFY(c->label() != u"Administrator"_qs);
        QCOMPARE(d->dicentang(), (QList<Peran>{Peran::legal, Peran::admKpr}));
        d->tombolSimpan()->klik();
        const std::optional<PeranTambahan> hasil = tunggu(std::move(t));
        QVERIFY(hasil);
        QCOMPARE(hasil->id, QStringLiteral("2005"));
        QCOMPARE(hasil->jabatan, QStringLiteral("IT"));
        QCOMPARE(hasil->peran, (QList<Peran>{Peran::admKpr, Peran::legal}));
    }

    // Changing an entry: the employee's title now decides the first role, and a failed list
    // still lets the entry be changed.
    void dialogUbahEntri()
    {
        QWidget jendela;
        jendela.resize(1000, 800);
        jendela.show();
        DataKaryawan data;
        data.setGagal(QStringLiteral("Server Kavera sibuk."));
        const PeranTambahan lama{
            QStringLiteral("2007"), QStringLiteral("Karyawan 7"), QStringLiteral("MARKETING"), {Peran::kasir}};
        QCoro::Task<std::optional<PeranTambahan>> t =
            DialogPeranTambahan::buka(&jendela, PengaturanPeran::bawaan().aturTambahan(lama), &data, lama);
        QVERIFY(tungguSampai([] { return dialogTerbuka() != nullptr; }));
        DialogPeranTambahan *d = dialogTerbuka();
        QCOMPARE(d->judul(), QStringLiteral("Ubah peran Karyawan 7"));
        QVERIFY(!d->tombolGanti());
        QVERIFY(d->tombolSimpan()->isEnabled());
        d->tombolSimpan()->klik();
        QCOMPARE(tunggu(std::move(t))->peran, QList<Peran>{Peran::kasir});
        QPointer<DialogPeranTambahan> pertama(d);
        QVERIFY(tungguSampai([&] { return !pertama; }));

        data.setSiap(barisKaryawan(40)); // Karyawan 7 is a cashier now
        QCoro::Task<std::optional<PeranTambahan>> t2 =
            DialogPeranTambahan::buka(&jendela, PengaturanPeran::bawaan().aturTambahan(lama), &data, lama);
        QVERIFY(tungguSampai([] { return dialogTerbuka() != nullptr; }));
        d = dialogTerbuka();
        QCOMPARE(teksDi(d, QStringLiteral("peranTambahan.orang")), QStringLiteral("Jabatan KASIR → peran utama Kasir"));
        QVERIFY(!d->chipPeran().isEmpty());
        for (ChipPil *c : d->chipPeran())
            QVERIFY(c->label() != u"Kasir"_qs);
        d->tombolSimpan()->klik();
        const std::optional<PeranTambahan> h2 = tunggu(std::move(t2));
        QVERIFY(h2);
        QVERIFY(h2->peran.isEmpty()); // only its own role was ticked: the entry goes
        QCOMPARE(h2->jabatan, QStringLiteral("KASIR"));
    }
};

QTEST_MAIN(AturPeranScreenTest)
#include "atur_peran_screen_test.moc"
