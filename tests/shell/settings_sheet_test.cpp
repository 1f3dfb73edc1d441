/*
 * Opens the settings dialog over a window, clicks its controls with simulated mouse events and
 * checks that each choice reaches AppSettings and the controls, and in several tests the active
 * theme and the preferences file. The last tests render LatarPastel into an image and compare
 * pixels. init() builds folder, preferences, settings, windows and dialog anew for each test and
 * replaces the file picker with a function that answers _pilihan and counts its calls in _dipilih.
 * Photos are decoded on worker threads, so picture checks poll for the result, and cleanup() waits
 * for the workers before it removes what they may still need.
 */
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

#include "services/preferensi.h"
#include "settings.h"
#include "shell/latar.h"
#include "shell/settings_sheet.h"
#include "theme.h"
#include "uji.h"
#include "widgets/motion.h"

using namespace lotwise;
using namespace lotwise::pengaturan;

namespace {

// Clicks the centre unless pos is given. QPoint(0, 0) counts as not given, because isNull() is
// true for it. A failed QVERIFY returns from this helper only; the calling test is marked as
// failed but goes on.
void klik(QWidget *w, QPoint pos = {})
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, pos.isNull() ? w->rect().center() : pos);
}

// The segments are areas of one widget, so the click has to be aimed with rectSegmen().
void klikSegmen(PilihSegmen *s, int i)
{
    QVERIFY(s);
    QTest::mouseClick(s, Qt::LeftButton, {}, s->rectSegmen(i).center());
}

// Paints w into an image of its own size, which also works for a widget that was never shown. The
// fill is needed because a new QImage holds undefined pixels; p is in the widget's coordinates.
QColor piksel(QWidget &w, QPoint p)
{
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    w.render(&img);
    return img.pixelColor(p);
}

// Compares red, green and blue one by one and ignores alpha. With a tolerance of 3, a channel of
// 115 matches 112 to 118.
bool dekat(const QColor &a, const QColor &b, int toleransi = 3)
{
    return std::abs(a.red() - b.red()) <= toleransi && std::abs(a.green() - b.green()) <= toleransi &&
           std::abs(a.blue() - b.blue()) <= toleransi;
}

} // namespace

class SettingsSheetTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _tmp;
    std::unique_ptr<uji::FolderDataUji> _data;
    std::unique_ptr<AppSettings> _settings;
    std::unique_ptr<QWidget> _jendela;
    // A second window without a dialog, used to see that a theme change reaches more than the
    // window it was made in.
    std::unique_ptr<QWidget> _jendelaLain;
    // The sheet is a descendant of _jendela and is deleted with it; the QPointer then turns null.
    QPointer<SettingsSheet> _sheet;
    // No value stands for a cancelled picker, which is the state each test starts in.
    std::optional<QString> _pilihan; // what the file picker answers
    int _dipilih = 0;                // times the picker was opened

    // Sets the size without writing any content, so the file is no readable picture and serves for
    // size checks only. Gives an empty path when the file can't be made.
    QString buatFile(const QString &nama, qint64 ukuran)
    {
        const QString path = _tmp->filePath(nama);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(ukuran))
            return {};
        return path;
    }

    // The name is fixed, so a second call in the same test would overwrite the first photo.
    QString buatFoto(const QColor &warna)
    {
        const QString path = _tmp->filePath(QStringLiteral("foto.png"));
        QImage img(60, 40, QImage::Format_RGB32);
        img.fill(warna);
        img.save(path);
        return path;
    }

    // Reads the value back through a second QSettings, after sync() has written pending changes.
    // The path has to match the one in init(). A missing key gives an invalid QVariant, which
    // toInt() turns into 0.
    QVariant simpanan(const QString &kunci)
    {
        preferensi().sync();
        return QSettings(_tmp->filePath(QStringLiteral("pref.ini")), QSettings::IniFormat).value(kunci);
    }

private Q_SLOTS:
    // durasiMs() hands out a reference, so this removes the dialog's animation time for the whole
    // run and the tests can click right after opening.
    void initTestCase() { DialogMotion::durasiMs() = 0; }

    void init()
    {
        _tmp = std::make_unique<QTemporaryDir>();
        // Redirected before AppSettings is made, so that what it loads and stores goes to the
        // temporary file.
        aturPreferensiUji(_tmp->filePath(QStringLiteral("pref.ini")));
        _data = std::make_unique<uji::FolderDataUji>();
        _settings = std::make_unique<AppSettings>();
        // A fixed light mode keeps the expected colours independent of the system's theme.
        _settings->setMode(ModeTema::Terang);
        Tema::aktif().ikuti(*_settings, 0);
        _jendela = std::make_unique<QWidget>();
        _jendela->resize(1000, 860);
        _jendela->show();
        _jendelaLain = std::make_unique<QWidget>();
        _jendelaLain->resize(300, 200);
        _jendelaLain->show();
        _pilihan.reset();
        _dipilih = 0;
        // Assigning through the returned reference replaces the real file dialog. The lambda
        // captures this, and cleanup() takes it out again.
        SettingsSheet::pilihBerkas() = [this](QWidget *) {
            ++_dipilih;
            return _pilihan;
        };
        // The task isn't awaited, since it ends only once the dialog has closed. Letting go of a
        // QCoro task doesn't cancel its coroutine, and the sheet already exists when the call
        // returns.
        QCoro::Task<void> t = showSettings(_jendela.get(), *_settings);
        Q_UNUSED(t);
        _sheet = _jendela->findChild<SettingsSheet *>();
        QVERIFY(_sheet);
        QVERIFY(_sheet->isVisible());
    }

    void cleanup()
    {
        SettingsSheet::pilihBerkas() = {};
        // The windows, and the dialog with them, go before the settings that they refer to.
        _jendela.reset();
        _jendelaLain.reset();
        // Photo decodes still running on workers end and hand in their (now unused) result.
        QThreadPool::globalInstance()->waitForDone();
        // Takes the posted results in, lets the dialog's task finish (its ending is queued) and
        // its layer go.
        uji::tenang();
        // Only now, because the dialog's task was given a reference to the settings and has just
        // finished.
        _settings.reset();
        _data.reset();
        aturPreferensiUji({});
        _tmp.reset();
    }

    // The state right after opening in a wide window, with nothing chosen and no photo stored.
    void bentuk()
    {
        QVERIFY(_sheet->width() <= 520);
        QCOMPARE(_sheet->tombolTutup()->toolTip(), QStringLiteral("Tutup"));
        QCOMPARE(_sheet->pilihMode()->opsi().size(), 3);
        QCOMPARE(_sheet->pilihMode()->opsi().at(2).label, QStringLiteral("Ikuti Sistem"));
        QVERIFY(_sheet->pilihMode()->denganIkon());
        QCOMPARE(_sheet->pilihSkala()->opsi().at(3).label, QStringLiteral("Sangat Besar"));
        QVERIFY(_sheet->grupSkalaPonsel()->isHidden());
        QCOMPARE(_sheet->swatch().size(), 8);
        QCOMPARE(_sheet->ubin().size(), 8);
        QCOMPARE(_sheet->ubin().at(6)->label(), QStringLiteral("Polos"));
        QCOMPARE(_sheet->ubin().at(7)->label(), QStringLiteral("Foto"));
        // Tile 6 is the active one before any choice, and the one that a reset returns to.
        QVERIFY(_sheet->ubin().at(6)->aktif());
        QCOMPARE(_sheet->tombolFoto()->label(), QStringLiteral("Pilih foto"));
        QVERIFY(_sheet->tombolHapusFoto()->isHidden());
        QCOMPARE(_sheet->labelAksen()->teks(), Aksen::dari(0).label);
        QCOMPARE(_sheet->swatch().at(3)->toolTip(), Aksen::dari(3).label);
    }

    void mode_data()
    {
        QTest::addColumn<int>("segmen");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("gelap");
        QTest::newRow("gelap") << 1 << int(ModeTema::Gelap) << true;
        QTest::newRow("terang") << 0 << int(ModeTema::Terang) << false;
        // The expected value is asked from the system, so the row holds on a light and on a dark
        // desktop.
        QTest::newRow("sistem") << 2 << int(ModeTema::Sistem) << Tema::sistemGelap();
    }
    void mode()
    {
        QFETCH(int, segmen);
        QFETCH(int, mode);
        QFETCH(bool, gelap);
        // Starts from a different mode, so that the click has something to change: segment 0
        // starts dark, segments 1 and 2 start light.
        _settings->setMode(segmen == 0 ? ModeTema::Gelap : ModeTema::Terang);
        klikSegmen(_sheet->pilihMode(), segmen);
        QCOMPARE(int(_settings->mode()), mode);
        QCOMPARE(_sheet->pilihMode()->terpilih(), segmen);
        QCOMPARE(Tema::aktif().gelap(), gelap);
        QCOMPARE(simpanan(QStringLiteral("set.mode")).toInt(), mode);
        // Every window follows: the application palette is the new theme's.
        QCoreApplication::processEvents();
        QCOMPARE(_jendelaLain->palette().color(QPalette::Window),
                 paletDari(Tema::aktif().data().tok).color(QPalette::Window));
    }

    // Index 0 is the starting accent and would prove nothing; 7 is the last of the eight.
    void aksen_data()
    {
        QTest::addColumn<int>("indeks");
        QTest::newRow("1") << 1;
        QTest::newRow("7") << 7;
    }
    void aksen()
    {
        QFETCH(int, indeks);
        klik(_sheet->swatch().at(indeks));
        QCOMPARE(_settings->aksen(), indeks);
        // Tok::light() is the right source to compare with because init() chose the light mode.
        QCOMPARE(Tok::aktif().aksen, Tok::light(Aksen::dari(indeks).warna).aksen);
        QCOMPARE(_sheet->labelAksen()->teks(), Aksen::dari(indeks).label);
        QVERIFY(_sheet->swatch().at(indeks)->aktif());
        QVERIFY(!_sheet->swatch().at(0)->aktif());
        QCOMPARE(simpanan(QStringLiteral("set.aksen")).toInt(), indeks);
    }

    void ukuranTeks_data()
    {
        QTest::addColumn<int>("segmen");
        QTest::addColumn<double>("skala");
        QTest::newRow("kecil") << 0 << 0.9;
        QTest::newRow("besar") << 2 << 1.1;
        QTest::newRow("sangat besar") << 3 << 1.2;
    }
    void ukuranTeks()
    {
        QFETCH(int, segmen);
        QFETCH(double, skala);
        klikSegmen(_sheet->pilihSkala(), segmen);
        // QCOMPARE compares doubles with a small relative tolerance, so 1.1 needn't match to the
        // last bit.
        QCOMPARE(_settings->skala(), skala);
        QCOMPARE(Tema::aktif().data().skala, skala);
        QCOMPARE(_sheet->pilihSkala()->terpilih(), segmen);
    }

    void font()
    {
        klik(_sheet->barisFont().at(2));
        QCOMPARE(_settings->font(), 2);
        QVERIFY(_sheet->barisFont().at(2)->aktif());
        QVERIFY(!_sheet->barisFont().at(0)->aktif());
        const QString keluarga = PilihanFont::dari(2).keluarga;
        // An empty family gives no name to compare the theme with.
        if (!keluarga.isEmpty())
            QCOMPARE(Tema::aktif().data().keluarga, keluarga);
        QCOMPARE(simpanan(QStringLiteral("set.font")).toInt(), 2);
    }

    void mulaiOtomatis()
    {
        QVERIFY(_sheet->saklarMulai()->nyala());
        klik(_sheet->saklarMulai());
        QVERIFY(!_settings->bukaSaatMulai());
        QVERIFY(!_sheet->saklarMulai()->nyala());
        klik(_sheet->saklarMulai());
        QVERIFY(_settings->bukaSaatMulai());
    }

    // A tile's position is also the value stored as the background, so tile 1 gives latar() 1.
    void latarTema()
    {
        klik(_sheet->ubin().at(1));
        QCOMPARE(_settings->latar(), 1);
        QVERIFY(_sheet->ubin().at(1)->aktif());
        QVERIFY(!_sheet->ubin().at(6)->aktif());
    }

    void fotoTanpaFotoMembukaPemilih()
    {
        _pilihan = buatFoto(Qt::red);
        // No photo is stored yet, so this one click opens the picker, stores its answer and makes
        // it the background.
        klik(_sheet->ubin().at(7));
        QCOMPARE(_dipilih, 1);
        QVERIFY(_settings->pakaiFoto());
        QVERIFY(_sheet->ubin().at(7)->aktif());
        QVERIFY(!_sheet->ubin().at(6)->aktif());
        QCOMPARE(_sheet->tombolFoto()->label(), QStringLiteral("Ganti foto"));
        QVERIFY(!_sheet->tombolHapusFoto()->isHidden());
        // The tile previews the photo once it is decoded (on a worker), at most 200 pixels wide.
        _sheet->ubin().at(7)->repaint();
        QTRY_VERIFY(!_sheet->ubin().at(7)->pratinjau().isNull());
        QVERIFY(_sheet->ubin().at(7)->pratinjau().width() <= 200);
        // The test photo is 60 x 40 and plain red, so it fits the limit and (5, 5) lies well
        // inside it.
        QCOMPARE(_sheet->ubin().at(7)->pratinjau().pixelColor(5, 5), QColor(Qt::red));
        // With a photo set, the tile chooses it without asking again.
        klik(_sheet->ubin().at(2));
        klik(_sheet->ubin().at(7));
        QCOMPARE(_dipilih, 1);
        QVERIFY(_settings->pakaiFoto());
    }

    // _pilihan has no value here. Cancelling is no error: the picker was opened once, yet neither
    // the settings nor the message change.
    void batalTidakMengubah()
    {
        klik(_sheet->tombolFoto());
        QCOMPARE(_dipilih, 1);
        QVERIFY(!_settings->fotoLatar());
        QCOMPARE(_settings->latar(), kLatarBawaan);
        QVERIFY(_sheet->pesan().isEmpty());
    }

    // The limit is inclusive: exactly kBatasUkuranFotoLatar bytes pass, one more is refused.
    void batasUkuran_data()
    {
        QTest::addColumn<qint64>("ukuran");
        QTest::addColumn<bool>("diterima");
        QTest::newRow("tepat 15 MB") << kBatasUkuranFotoLatar << true;
        QTest::newRow("satu byte lebih") << kBatasUkuranFotoLatar + 1 << false;
    }
    void batasUkuran()
    {
        QFETCH(qint64, ukuran);
        QFETCH(bool, diterima);
        // The capital suffix shows that case doesn't matter on the way in, while the stored copy
        // ends in lower case. The file holds no picture, so being accepted here doesn't depend on
        // a successful decode.
        _pilihan = buatFile(QStringLiteral("besar.JPG"), ukuran);
        QVERIFY(!_pilihan->isEmpty());
        klik(_sheet->tombolFoto());
        QCOMPARE(_settings->pakaiFoto(), diterima);
        QCOMPARE(_settings->fotoLatar().has_value(), diterima);
        QCOMPARE(_sheet->pesan(), diterima ? QString() : QStringLiteral("Foto terlalu besar (maks 15 MB)."));
        if (diterima)
            QVERIFY(_settings->fotoLatar()->endsWith(QStringLiteral(".jpg")));
    }

    // Removing the photo changes the background only if the photo was in use: theme 3 stays 3.
    void hapusFoto_data()
    {
        QTest::addColumn<int>("latarSebelum");
        QTest::addColumn<int>("latarSesudah");
        QTest::newRow("foto sebagai latar") << kLatarFoto << kLatarBawaan;
        QTest::newRow("tema sebagai latar") << 3 << 3;
    }
    void hapusFoto()
    {
        QFETCH(int, latarSebelum);
        QFETCH(int, latarSesudah);
        _pilihan = buatFoto(Qt::blue);
        klik(_sheet->tombolFoto());
        QVERIFY(_settings->fotoLatar());
        // Choosing a photo also makes it the background, so the row's own starting value has to be
        // set after that click.
        _settings->setLatar(latarSebelum);
        klik(_sheet->tombolHapusFoto());
        QVERIFY(!_settings->fotoLatar());
        QCOMPARE(_settings->latar(), latarSesudah);
        QVERIFY(_sheet->ubin().at(latarSesudah)->aktif());
        QVERIFY(_sheet->tombolHapusFoto()->isHidden());
        QCOMPARE(_sheet->tombolFoto()->label(), QStringLiteral("Pilih foto"));
    }

    void resetMenyimpanFoto()
    {
        _pilihan = buatFoto(Qt::green);
        klik(_sheet->tombolFoto());
        klik(_sheet->swatch().at(4));
        klikSegmen(_sheet->pilihSkala(), 3);
        klik(_sheet->barisFont().at(1));
        klik(_sheet->saklarMulai());
        klik(_sheet->tombolReset());
        // The default is to follow the system, not the light mode that init() sets.
        QCOMPARE(_settings->mode(), ModeTema::Sistem);
        QCOMPARE(_settings->aksen(), 0);
        QCOMPARE(_settings->skala(), 1.0);
        QCOMPARE(_settings->font(), 0);
        QCOMPARE(_settings->latar(), kLatarBawaan);
        // Switched off above and still off: a reset leaves this setting alone, as it does the
        // stored photo.
        QVERIFY(!_settings->bukaSaatMulai());
        QVERIFY(_sheet->ubin().at(6)->aktif());
        QVERIFY(_settings->fotoLatar());
        QCOMPARE(_sheet->tombolFoto()->label(), QStringLiteral("Ganti foto"));
        QVERIFY(!_sheet->tombolHapusFoto()->isHidden());
        QCOMPARE(_sheet->labelAksen()->teks(), Aksen::dari(0).label);
        // The kept photo is used again without asking, so the count stays at 1 from the first
        // click.
        klik(_sheet->ubin().at(7));
        QVERIFY(_settings->pakaiFoto());
        QCOMPARE(_dipilih, 1);
    }

    void jendelaSempit()
    {
        // No events are processed between the resize and the checks, so the open sheet has to
        // change its layout within the resize itself.
        _jendela->resize(600, 800);
        QVERIFY(_sheet->sempit());
        QVERIFY(!_sheet->grupSkalaPonsel()->isHidden());
        QVERIFY(!_sheet->pilihMode()->denganIkon());
        QCOMPARE(_sheet->pilihMode()->opsi().at(2).label, QStringLiteral("Sistem"));
        QCOMPARE(_sheet->pilihSkala()->opsi().at(3).label, QStringLiteral("Besar+"));
        QCOMPARE(_sheet->tombolReset()->label(), QStringLiteral("Default"));
        QCOMPARE(_sheet->pilihSkalaPonsel()->terpilih(), 0);
        // The phone scale has its own segments and its own setting: 0.9 is segment 1 here, but
        // segment 0 in pilihSkala().
        klikSegmen(_sheet->pilihSkalaPonsel(), 1);
        QCOMPARE(_settings->skalaPonsel(), 0.9);
        _jendela->resize(1000, 800);
        QVERIFY(_sheet->grupSkalaPonsel()->isHidden());
        QCOMPARE(_sheet->pilihMode()->opsi().at(2).label, QStringLiteral("Ikuti Sistem"));
    }

    void selesaiMenutup_data()
    {
        QTest::addColumn<bool>("selesai");
        QTest::newRow("Selesai") << true;
        QTest::newRow("Tutup") << false;
    }
    void selesaiMenutup()
    {
        QFETCH(bool, selesai);
        // The sheet sits directly in its dialog; the cast gives null if that ever changes, and the
        // next check stops the test.
        auto *dialog = qobject_cast<DialogMotion *>(_sheet->parentWidget());
        QVERIFY(dialog);
        QVERIFY(dialog->barrierDismissible());
        if (selesai)
            klik(_sheet->tombolSelesai());
        else
            klik(_sheet->tombolTutup());
        // It is enough that closing has begun; cleanup() lets the dialog's task come to its end.
        QVERIFY(dialog->menutup());
    }

    // ---- the background painter

    void latarPolosTerangBukanPutih()
    {
        _settings->setMode(ModeTema::Terang);
        LatarPastel latar(TemaLatar::dari(6));
        latar.resize(120, 80);
        QCOMPARE(piksel(latar, {60, 40}), Tok::aktif().latarHalaman);
        QVERIFY(Tok::aktif().latarHalaman != QColor(Qt::white));
    }

    void latarGelapDiwarnai()
    {
        _settings->setMode(ModeTema::Gelap);
        // Themes 0 to 5 are the tinted ones; 6 is the plain one.
        for (int i = 0; i < 6; ++i) {
            LatarPastel latar(TemaLatar::dari(i));
            latar.resize(200, 120);
            const QColor dasar = Tok::aktif().latarHalaman;
            const QColor c = piksel(latar, {1, 1});
            // A translucent tint over the dark page colour: different from it, still dark.
            QVERIFY2(c != dasar, qPrintable(TemaLatar::dari(i).label));
            QVERIFY2(c.lightnessF() < 0.35, qPrintable(TemaLatar::dari(i).label));
        }
    }

    // The expected colour is (204, 213, 255). The wide tolerance of 40, which lets red lie between
    // 164 and 244, allows for the blob not covering the page colour completely.
    void latarTerangLembut()
    {
        LatarPastel latar(TemaLatar::dari(0));
        latar.resize(200, 120);
        // At the centre of the first blob its colour shows almost in full.
        QVERIFY(dekat(piksel(latar, {0, 10}), QColor::fromRgb(0xCCD5FF), 40));
    }

    void latarDiBawahHalaman()
    {
        QWidget host;
        // Made before the background on purpose: children() follows the stacking order from the
        // bottom up, so the background has to move itself to the front of that list.
        auto *isi = new QWidget(&host);
        LatarPastel *latar = LatarPastel::pasangDi(&host, _settings.get());
        host.resize(300, 200);
        host.show();
        QCOMPARE(latar->geometry(), host.rect());
        QCOMPARE(host.children().first(), latar);
        // No layout places isi, so the expected hit is worked out from its actual geometry. Either
        // way it must not be the background, which would otherwise take clicks meant for the page.
        QCOMPARE(host.childAt(10, 10), isi->geometry().contains(10, 10) ? isi : nullptr);
        // The host has no layout, so the background has to follow the new size by itself.
        host.resize(500, 260);
        QCOMPARE(latar->geometry(), host.rect());
        _settings->setLatar(4);
        QCOMPARE(latar->settings(), _settings.get());
    }

    void latarPengguna()
    {
        LatarPastel tanpa;
        tanpa.resize(100, 60);
        QCOMPARE(piksel(tanpa, {50, 30}), Tok::aktif().latarHalaman); // no settings: Polos

        _pilihan = buatFoto(Qt::red);
        klik(_sheet->tombolFoto());
        LatarPastel latar;
        latar.setSettings(_settings.get());
        latar.resize(100, 60);
        latar.show();
        QTRY_VERIFY(!latar.foto().isNull()); // decoded on a worker
        // The photo under a white veil of 45%.
        QVERIFY(dekat(piksel(latar, {50, 30}), QColor(255, 115, 115), 3));
        // The dark veil is black and leaves 45% of the photo: 255 * 0.45 = 114.75, rounded to 115.
        // In the light check above, the white veil adds the same 115 to green and blue, while red
        // stays at 255.
        _settings->setMode(ModeTema::Gelap);
        QVERIFY(dekat(piksel(latar, {50, 30}), QColor(115, 0, 0), 3));
        // A photo that has gone is drawn as nothing under the veil.
        QFile::remove(*_settings->fotoLatar());
        // Away from the photo and back, so that it is loaded again from a path where the file no
        // longer exists.
        _settings->setLatar(1);
        _settings->setLatar(kLatarFoto);
        // foto() may be null while a load is still running too, so the end of the load is awaited
        // first.
        QTRY_VERIFY(!latar.memuatFoto());
        QVERIFY(latar.foto().isNull());
        // Without a photo the veil lies on the page colour, so each of its channels is expected at
        // 45%.
        const QColor dasar = Tok::aktif().latarHalaman;
        const QColor c = piksel(latar, {50, 30});
        QVERIFY(
            dekat(c, QColor(qRound(dasar.red() * 0.45), qRound(dasar.green() * 0.45), qRound(dasar.blue() * 0.45)), 3));
    }
};

QTEST_MAIN(SettingsSheetTest)
#include "settings_sheet_test.moc"
