// The receipt-number format page against the real sandbox process: the cards of the projects
// with the format in force, the IT gate, the edit dialog's checks, chips and example, a save and
// a return to the default as the companion server stores them, a save refused while the newest
// settings cannot be read, and the page's pictures for review.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

#include "app/daftar_halaman.h"
#include "gerak_uji.h"
#include "kombo_uji.h"
#include "lingkungan_sandbox.h"
#include "models/format_kwt.h"
#include "screens/format_kwt_screen.h"
#include "screens/home_screen.h"
#include "screens/master_data_hub_screen.h"
#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/pengaturan_peran.h"
#include "services/peran.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// The project without a stored setting in the sandbox, and one with a setting.
const QString kTanpaSetelan = QStringLiteral("23");
const QString kDenganSetelan = QStringLiteral("17");

template <typename T> T *anak(const QWidget *w, const QString &nama)
{
    return w->findChild<T *>(nama);
}

QString teksDi(const QWidget *kartu, const QString &nama)
{
    const auto *t = kartu->findChild<TeksTema *>(nama);
    return t ? t->teks() : QString();
}

// Whether a text of `w` reads exactly `teks`.
bool adaTeks(const QWidget *w, const QString &teks)
{
    const QList<TeksTema *> semua = w->findChildren<TeksTema *>();
    return std::any_of(semua.cbegin(), semua.cend(), [&](const TeksTema *t) { return t->teks() == teks; });
}

DialogFormatKwt *dialogTerbuka()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = w->findChild<DialogFormatKwt *>())
            return d;
    return nullptr;
}

} // namespace

class FormatKwtScreenTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> folderData;
    UserSession admin;
    UserSession manajer;
    std::unique_ptr<KontenShell> bingkai;
    FormatKwtScreen *layar = nullptr;
    uji::PenjagaHook penjaga;

    void buka(const UserSession &s, int lebar = 1100, int tinggi = 820)
    {
        bingkai.reset(FormatKwtScreen::halaman(s));
        layar = qobject_cast<FormatKwtScreen *>(bingkai->isi());
        QVERIFY(layar);
        bingkai->resize(lebar, tinggi);
        bingkai->show();
        QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > 0; }, 20000));
    }

    QWidget *kartu(const QString &id) const
    {
        return layar->findChild<QWidget *>(QStringLiteral("formatKwt.kartu.") + id);
    }

    QString statusKartu(const QString &id) const
    {
        const auto *p = kartu(id)->findChild<Pill *>(QStringLiteral("formatKwt.status"));
        return p ? p->teks() : QString();
    }

    // The page's save through the given dialog answer, waited to its end.
    bool simpanDengan(const QString &id, std::optional<HasilFormatKwt> jawab)
    {
        penjaga.ganti(FormatKwtScreen::pembukaDialog(),
                      [jawab](QWidget *, Proyek, std::optional<AturKwt>) -> QCoro::Task<std::optional<HasilFormatKwt>> {
                          co_return jawab;
                      });
        QSignalSpy selesai(layar, &FormatKwtScreen::tersimpan);
        auto *ubah = kartu(id)->findChild<Tombol *>(QStringLiteral("formatKwt.ubah"));
        ubah->klik();
        if (!selesai.wait(20000))
            return false;
        return selesai.first().first().toBool();
    }

    void gambar(const QString &nama, QWidget *akar = nullptr)
    {
        const QString folder = uji::folderGambar();
        QWidget *w = akar ? akar : bingkai.get();
        if (folder.isEmpty() || !w)
            return;
        QVERIFY(uji::tungguGerakDiam(w));
        QPixmap pm(w->size());
        pm.fill(Tok::aktif().latarHalaman);
        w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(pm.save(folder + u"/format_kwt_"_qs + nama + u".png"_qs));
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
        penjaga.pulihkan();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        uji::tungguJaringanSepi();
    }

    void salahPola_data()
    {
        QTest::addColumn<QString>("pola");
        QTest::addColumn<QString>("salah");
        QTest::newRow("kosong") << ""
                                << "Pola wajib memuat {NO} (angka urut).";
        QTest::newRow("huruf kecil") << "KW-{no}"
                                     << "Pola wajib memuat {NO} (angka urut).";
        QTest::newRow("dua kali") << "{NO}{NO}"
                                  << "{NO} hanya boleh sekali.";
        QTest::newRow("token asing") << "KW-{NO}-{no}"
                                     << "Ada token yang tidak dikenal (lihat daftar token).";
        QTest::newRow("kurung sisa") << "{NO}/KWT}"
                                     << "Ada token yang tidak dikenal (lihat daftar token).";
        QTest::newRow("standar") << "  {NO}/KWT-{KODE}/{BLN}/{TH}  "
                                 << "";
        QTest::newRow("semua token") << "{KODE}-{NO}-{BULAN}{TAHUN}"
                                     << "";
    }
    void salahPola()
    {
        QFETCH(QString, pola);
        QFETCH(QString, salah);
        QCOMPARE(DialogFormatKwt::salah(pola).value_or(QString()), salah);
    }

    // The IT user: every accessible project in name order, the stored and default formats, the
    // example of the default pattern, the author of the settings, no lock box.
    void kartuProyek()
    {
        buka(admin);
        QVERIFY(!layar->galat());
        QVERIFY(layar->bolehUbah());
        QStringList nama;
        for (const Proyek &p : layar->proyek())
            nama.append(p.nama);
        QStringList urut = nama;
        std::sort(urut.begin(), urut.end(),
                  [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(nama, urut);
        QCOMPARE(nama.size(), 5);
        QVERIFY(!anak<QWidget>(layar, QStringLiteral("formatKwt.kunci")));

        QCOMPARE(statusKartu(kDenganSetelan), QStringLiteral("Diatur"));
        QCOMPARE(teksDi(kartu(kDenganSetelan), QStringLiteral("formatKwt.pola")),
                 QStringLiteral("Pola: KWT/BPM/{NO}  ·  4 digit"));
        QCOMPARE(teksDi(kartu(kDenganSetelan), QStringLiteral("formatKwt.contoh")),
                 QStringLiteral("Ketik 123 → KWT/BPM/0123"));
        // Kirana Wangsa Lestari (KWL) prints bare numbers by default.
        QCOMPARE(statusKartu(kTanpaSetelan), QStringLiteral("Bawaan"));
        QCOMPARE(teksDi(kartu(kTanpaSetelan), QStringLiteral("formatKwt.pola")),
                 QStringLiteral("Pola: {NO}  ·  5 digit"));
        QCOMPARE(teksDi(kartu(kTanpaSetelan), QStringLiteral("formatKwt.contoh")), QStringLiteral("Ketik 123 → 00123"));
        QVERIFY(teksDi(layar, QStringLiteral("formatKwt.oleh")).startsWith(u"Pengaturan terakhir disimpan oleh "));
        for (const Proyek &p : layar->proyek())
            QVERIFY(kartu(p.id)->findChild<Tombol *>(QStringLiteral("formatKwt.ubah"))->isEnabled());
        gambar(QStringLiteral("lebar"));
        bingkai->resize(480, 820);
        QVERIFY(tungguSampai([&] { return kartu(kTanpaSetelan) != nullptr; }));
        gambar(QStringLiteral("sempit"));
        uji::terapkanTema(true);
        gambar(QStringLiteral("sempit_gelap"));
    }

    // Another job title reads only: the lock box, and every "Ubah" disabled.
    void bukanIt()
    {
        buka(manajer);
        QVERIFY(!layar->bolehUbah());
        QCOMPARE(teksDi(layar, QStringLiteral("formatKwt.kunci.teks")),
                 QStringLiteral("Hanya jabatan IT yang boleh mengubah format nomor KWT."));
        for (const Proyek &p : layar->proyek())
            QVERIFY(!kartu(p.id)->findChild<Tombol *>(QStringLiteral("formatKwt.ubah"))->isEnabled());
        gambar(QStringLiteral("terkunci"));
    }

    // The dialog: the stored setting or the defaults, the quick choices, the tokens at the cursor,
    // the checks and the example following the typing, the capital code.
    void dialog()
    {
        Proyek p;
        p.id = QStringLiteral("99");
        p.nama = QStringLiteral("GRIYA UJI");
        p.kode = QStringLiteral("ABC-12");
        QWidget jendela;
        jendela.resize(900, 800);
        jendela.show();
        QCoro::Task<std::optional<HasilFormatKwt>> t = DialogFormatKwt::buka(&jendela, p, std::nullopt);
        QVERIFY(tungguSampai([] { return dialogTerbuka() != nullptr; }));
        DialogFormatKwt *d = dialogTerbuka();
        QCOMPARE(d->judul(), QStringLiteral("Format KWT · Griya Uji"));
        QCOMPARE(d->pola(), DialogFormatKwt::kPolaStandar);
        QCOMPARE(d->pilihDigit()->currentText(), QStringLiteral("5"));
        QVERIFY(!d->tombolBawaan());
        QVERIFY(d->chipStandar()->dipilih());
        QVERIFY(!d->chipBlangko()->dipilih());
        QVERIFY(adaTeks(d->fieldKode(), QStringLiteral("Kosong = ABC")));
        const QDate hariIni = QDate::currentDate();
        QCOMPARE(d->contoh(),
                 u"Ketik 123 → "_qs + FormatKwt(u"ABC"_qs, DialogFormatKwt::kPolaStandar, 5).susun(u"123"_qs, hariIni));
        gambar(QStringLiteral("dialog"), &jendela);

        // Typing a problem: shown under the field, no example, no "Simpan".
        QLineEdit *pola = d->fieldPola()->lineEdit();
        pola->selectAll();
        QTest::keyClicks(pola, QStringLiteral("KW-{NO}-{no}"));
        QCOMPARE(d->fieldPola()->galat().value_or(QString()),
                 QStringLiteral("Ada token yang tidak dikenal (lihat daftar token)."));
        QCOMPARE(d->contoh(), QStringLiteral("—"));
        QVERIFY(!d->tombolSimpan()->isEnabled());
        QVERIFY(!d->chipStandar()->dipilih());
        gambar(QStringLiteral("dialog_salah"), &jendela);

        // A token replaces the selection and leaves the cursor after itself.
        pola->setSelection(8, 4); // "{no}"
        d->sisipToken(QStringLiteral("{TH}"));
        QCOMPARE(d->pola(), QStringLiteral("KW-{NO}-{TH}"));
        QCOMPARE(pola->cursorPosition(), 12);
        QVERIFY(!d->fieldPola()->galat());
        pola->setCursorPosition(3);
        d->sisipToken(QStringLiteral("{KODE}"));
        QCOMPARE(d->pola(), QStringLiteral("KW-{KODE}{NO}-{TH}"));
        QCOMPARE(pola->cursorPosition(), 9);
        QVERIFY(d->tombolSimpan()->isEnabled());

        // "Angka blangko": selected, the example the padded digits alone.
        d->chipBlangko()->klik();
        QVERIFY(d->chipBlangko()->dipilih());
        QCOMPARE(d->contoh(), QStringLiteral("Ketik 123 → 00123"));

        // The code types in capitals and is saved trimmed; the digits from the list.
        QLineEdit *kode = d->fieldKode()->lineEdit();
        kode->setFocus();
        QTest::keyClicks(kode, QStringLiteral(" xyz "));
        QCOMPARE(d->kode(), QStringLiteral(" XYZ "));
        d->pilihDigit()->setCurrentIndex(d->pilihDigit()->findText(QStringLiteral("7")));
        emit d->pilihDigit()->activated(d->pilihDigit()->currentIndex());
        d->chipStandar()->klik();
        QCOMPARE(d->contoh(),
                 u"Ketik 123 → "_qs + FormatKwt(u"XYZ"_qs, DialogFormatKwt::kPolaStandar, 7).susun(u"123"_qs, hariIni));
        d->tombolSimpan()->klik();
        const std::optional<HasilFormatKwt> hasil = tunggu(std::move(t));
        QVERIFY(hasil && hasil->setelan);
        QCOMPARE(*hasil->setelan, (AturKwt{DialogFormatKwt::kPolaStandar, 7, QStringLiteral("XYZ")}));
    }

    // "Digit {NO}" picked with the mouse, the keyboard or the wheel (with the focus) is the count
    // saved; a wheel turn over it without the focus changes nothing.
    void digitDipilih_data()
    {
        QTest::addColumn<int>("cara");
        for (const uji::CaraPilih c : {uji::CaraPilih::mouse, uji::CaraPilih::keyboard, uji::CaraPilih::wheel})
            QTest::newRow(qPrintable(uji::namaCara(c))) << int(c);
    }
    void digitDipilih()
    {
        QFETCH(int, cara);
        Proyek p;
        p.id = QStringLiteral("97");
        p.nama = QStringLiteral("GRIYA DIGIT");
        p.kode = QStringLiteral("GD");
        QWidget jendela;
        jendela.resize(900, 800);
        jendela.show();
        QCoro::Task<std::optional<HasilFormatKwt>> t =
            DialogFormatKwt::buka(&jendela, p, AturKwt{DialogFormatKwt::kPolaStandar, 4, QString()});
        QVERIFY(tungguSampai([] { return dialogTerbuka() != nullptr; }));
        DialogFormatKwt *d = dialogTerbuka();
        QVERIFY(uji::tungguGerakDiam(&jendela));
        QVERIFY(uji::gulirTanpaFokus(d->pilihDigit()));
        QCOMPARE(d->digit(), 4);
        QVERIFY(uji::pilihKombo(d->pilihDigit(), d->pilihDigit()->findText(QStringLiteral("7")), uji::CaraPilih(cara)));
        QCOMPARE(d->digit(), 7);
        QVERIFY2(d->contoh().contains(QStringLiteral("→ 0000123/")), qPrintable(d->contoh()));
        d->tombolSimpan()->klik();
        const std::optional<HasilFormatKwt> hasil = tunggu(std::move(t));
        QVERIFY(hasil && hasil->setelan);
        QCOMPARE(hasil->setelan->digit, 7);
    }

    // A stored digit count outside the list selects nothing and is kept; a code without leading
    // letters warns; "Kembalikan bawaan" ends with the default; "Batal" with nothing.
    void dialogTersimpan()
    {
        Proyek p;
        p.id = QStringLiteral("98");
        p.nama = QStringLiteral("proyek angka");
        p.kode = QStringLiteral("12-A");
        QWidget jendela;
        jendela.resize(900, 800);
        jendela.show();
        const AturKwt lama{QStringLiteral("{NO}/{KODE}"), 10, QString()};
        {
            QCoro::Task<std::optional<HasilFormatKwt>> t = DialogFormatKwt::buka(&jendela, p, lama);
            QVERIFY(tungguSampai([] { return dialogTerbuka() != nullptr; }));
            DialogFormatKwt *d = dialogTerbuka();
            QCOMPARE(d->pilihDigit()->currentIndex(), -1);
            QVERIFY(adaTeks(d->fieldKode(), QStringLiteral("Kosong = (belum ada di Kavera)")));
            QCOMPARE(d->fieldKode()->lineEdit()->placeholderText(), QStringLiteral("mis. ABC"));
            // The code is missing: the number is the padded digits alone.
            QCOMPARE(d->contoh(), QStringLiteral("Ketik 123 → 0000000123"));
            QVERIFY(d->tombolBawaan());
            d->tombolSimpan()->klik();
            const std::optional<HasilFormatKwt> hasil = tunggu(std::move(t));
            QVERIFY(hasil && hasil->setelan);
            QCOMPARE(hasil->setelan->digit, 10);
        }
        QVERIFY(tungguSampai([] { return dialogTerbuka() == nullptr; }));
        {
            QCoro::Task<std::optional<HasilFormatKwt>> t = DialogFormatKwt::buka(&jendela, p, lama);
            QVERIFY(tungguSampai([] { return dialogTerbuka() != nullptr; }));
            dialogTerbuka()->tombolBawaan()->klik();
            QCOMPARE(tunggu(std::move(t)), std::optional<HasilFormatKwt>(HasilFormatKwt{std::nullopt}));
        }
        QVERIFY(tungguSampai([] { return dialogTerbuka() == nullptr; }));
        {
            QCoro::Task<std::optional<HasilFormatKwt>> t = DialogFormatKwt::buka(&jendela, p, lama);
            QVERIFY(tungguSampai([] { return dialogTerbuka() != nullptr; }));
            dialogTerbuka()->tombolBatal()->klik();
            QCOMPARE(tunggu(std::move(t)), std::nullopt);
        }
    }

    // A save lands in the companion server's document and the card follows; back to the
    // default removes the entry.
    void simpanDanBawaan()
    {
        buka(admin);
        const AturKwt baru{QStringLiteral("{NO}/KWL/{BLN}/{TAHUN}"), 6, QStringLiteral("KWL")};
        QVERIFY(simpanDengan(kTanpaSetelan, HasilFormatKwt{baru}));
        QCOMPARE(snack::sekarang(layar), QStringLiteral("Format nomor KWT Kirana Wangsa Lestari tersimpan."));
        QVERIFY(tungguSampai([&] { return statusKartu(kTanpaSetelan) == u"Diatur"; }));
        QCOMPARE(teksDi(layar, QStringLiteral("formatKwt.oleh")),
                 QStringLiteral("Pengaturan terakhir disimpan oleh Yoga Pratama"));
        // As the server holds it, beside the other projects' settings.
        tunggu(PengaturanPeranStore::muat(admin));
        QCOMPARE(PengaturanPeranStore::aktif.value().kwtUntuk(kTanpaSetelan), std::optional<AturKwt>(baru));
        QVERIFY(PengaturanPeranStore::aktif.value().kwtUntuk(kDenganSetelan));

        QVERIFY(simpanDengan(kTanpaSetelan, HasilFormatKwt{std::nullopt}));
        QVERIFY(tungguSampai([&] { return statusKartu(kTanpaSetelan) == u"Bawaan"; }));
        tunggu(PengaturanPeranStore::muat(admin));
        QVERIFY(!PengaturanPeranStore::aktif.value().kwtUntuk(kTanpaSetelan));
    }

    // While the settings cannot be read fresh, nothing is written over the company's document
    // (the page would save its cached copy back); the companion's refusal of a non-IT save shows
    // as its message.
    void simpanDitolak()
    {
        buka(admin);
        tunggu(PengaturanPeranStore::muat(admin));
        const QString stamp = PengaturanPeranStore::aktif.value().diubah;
        const QString pendamping = alamat::pendamping();
        alamat::aturUntukUji(QString(), QString(), QStringLiteral("http://127.0.0.1:9"));
        const AturKwt baru{QStringLiteral("{NO}"), 5, QString()};
        const bool ok = simpanDengan(kDenganSetelan, HasilFormatKwt{baru});
        alamat::aturUntukUji(QString(), QString(), pendamping);
        QVERIFY(!ok);
        QVERIFY(snack::sekarang(layar).startsWith(u"Pengaturan terbaru tidak dapat dimuat"));
        tunggu(PengaturanPeranStore::muat(admin));
        QCOMPARE(PengaturanPeranStore::aktif.value().diubah, stamp);
        QCOMPARE(PengaturanPeranStore::aktif.value().kwtUntuk(kDenganSetelan)->pola, QStringLiteral("KWT/BPM/{NO}"));

        // The manager's own save, as a client without the gate would send it.
        const BookingResult r = tunggu(
            PengaturanPeranStore::simpan(manajer, PengaturanPeranStore::aktif.value().aturKwt(kDenganSetelan, baru)));
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, QStringLiteral("Hanya jabatan IT yang boleh mengubah pengaturan peran."));
    }

    // A failed load shows only its reason and "Coba lagi", which loads again.
    void gagalMuat()
    {
        // No account memo and no cached answer to stand in for the projects.
        InfoAkun::bersihkan();
        folderData.reset();
        folderData = std::make_unique<uji::FolderDataUji>();
        const QString kavera = alamat::kavera();
        alamat::aturUntukUji(QStringLiteral("http://127.0.0.1:9/api"));
        bingkai.reset(FormatKwtScreen::halaman(admin));
        layar = qobject_cast<FormatKwtScreen *>(bingkai->isi());
        bingkai->resize(1100, 820);
        bingkai->show();
        const bool selesai = tungguSampai([&] { return layar->jumlahSelesai() > 0; }, 20000);
        alamat::aturUntukUji(kavera);
        QVERIFY(selesai);
        QVERIFY(layar->galat());
        QVERIFY(teksDi(layar, QStringLiteral("formatKwt.galat")).startsWith(u"Gagal memuat: "));
        QVERIFY(!kartu(kTanpaSetelan));
        gambar(QStringLiteral("gagal"));
        auto *coba = anak<Tombol>(layar, QStringLiteral("formatKwt.cobaLagi"));
        QVERIFY(coba);
        coba->klik();
        QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > 1; }, 20000));
        QVERIFY(!layar->galat());
        QVERIFY(kartu(kTanpaSetelan));
    }

    // The page is reached from the shell like every menu page.
    void terdaftar()
    {
        daftarkanHalaman();
        QVERIFY(RegistriHal::ada(Hal::formatKwt));
        QVERIFY(RegistriHal::ada(Hal::masterData));
        const QList<MasterDataHubScreen::Grup> grup =
            MasterDataHubScreen::grupTerlihat(InfoAkun::navigasi(admin, tunggu(InfoAkun::jabatan(admin))));
        QVERIFY(std::any_of(grup.cbegin(), grup.cend(), [](const MasterDataHubScreen::Grup &g) {
            return g.judul == u"Transaksi" && g.halaman == QList<Hal>{Hal::formatKwt};
        }));
    }
};

QTEST_MAIN(FormatKwtScreenTest)
#include "format_kwt_screen_test.moc"
