#include "settings.h"

#include "services/local_store.h"
#include "services/mulai_otomatis.h"
#include "services/preferensi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace lotwise {

namespace {

const QString kMode = QStringLiteral("set.mode");
const QString kAksen = QStringLiteral("set.aksen");
const QString kSkala = QStringLiteral("set.skala");
const QString kSkalaPonsel = QStringLiteral("set.skala.ponsel");
const QString kFont = QStringLiteral("set.font");
const QString kLatar = QStringLiteral("set.latar");
const QString kFotoLatar = QStringLiteral("set.latar.foto");
const QString kMulaiOtomatis = QStringLiteral("set.mulai_otomatis");

const QString kAwalanFoto = QStringLiteral("latar_");

constexpr double kSkalaBawaan = 1.0;
constexpr double kSkalaPonselBawaan = 0.8;

int jepit(qint64 n, int bawah, int atas)
{
    return static_cast<int>(std::clamp<qint64>(n, bawah, atas));
}

int bacaIndeks(const QSettings &s, const QString &kunci, int bawaan, int atas)
{
    return jepit(bacaBulat(s.value(kunci)).value_or(bawaan), 0, atas);
}

bool skalaSah(double skala)
{
    return std::isfinite(skala) && skala > 0;
}

double bacaSkala(const QSettings &s, const QString &kunci, double bawaan)
{
    const std::optional<double> d = bacaReal(s.value(kunci));
    return d && skalaSah(*d) ? *d : bawaan;
}

ModeTema modeDari(qint64 n)
{
    return static_cast<ModeTema>(jepit(n, 0, 2));
}

// Deletes every photo copy in the data folder except `kecuali`, so that it holds at most one,
// also after a run that ended between making a copy and saving it. Only files named like our
// copies, in our own folder, are touched; failures are ignored.
void hapusSalinanLain(const QString &kecuali)
{
    const QString folder = direktoriData();
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    const QString tetap = kecuali.isEmpty() ? QString() : QFileInfo(kecuali).absoluteFilePath();
    const QStringList nama = dir.entryList({kAwalanFoto + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &n : nama) {
        const QString path = dir.absoluteFilePath(n);
        if (path != tetap)
            QFile::remove(path);
    }
}

} // namespace

AppSettings::AppSettings(QObject *parent)
    : QObject(parent)
{
}

void AppSettings::load()
{
    const QSettings &s = preferensi();
    _mode = modeDari(bacaBulat(s.value(kMode)).value_or(0));
    _aksen = bacaIndeks(s, kAksen, 0, kJumlahAksen - 1);
    _skala = bacaSkala(s, kSkala, kSkalaBawaan);
    _skalaPonsel = bacaSkala(s, kSkalaPonsel, kSkalaPonselBawaan);
    _font = bacaIndeks(s, kFont, 0, kJumlahFont - 1);
    _latar = bacaIndeks(s, kLatar, kLatarBawaan, kLatarFoto);

    // A photo whose file is gone is forgotten here; the stored key goes with the next save.
    const QString foto = s.value(kFotoLatar).toString();
    _fotoLatar.reset();
    if (!foto.isEmpty() && QFileInfo(foto).isFile())
        _fotoLatar = foto;
    if (_latar == kLatarFoto && !_fotoLatar)
        _latar = kLatarBawaan;

    _bukaSaatMulai = bacaBenar(s.value(kMulaiOtomatis)).value_or(true);
}

void AppSettings::terapkanMulaiOtomatis() const
{
    MulaiOtomatis::terapkan(_bukaSaatMulai);
}

void AppSettings::setMode(ModeTema mode)
{
    _mode = modeDari(static_cast<qint64>(mode));
    _simpan();
}

void AppSettings::setAksen(int aksen)
{
    _aksen = jepit(aksen, 0, kJumlahAksen - 1);
    _simpan();
}

void AppSettings::setSkala(double skala)
{
    if (!skalaSah(skala))
        return;
    _skala = skala;
    _simpan();
}

void AppSettings::setSkalaPonsel(double skala)
{
    if (!skalaSah(skala))
        return;
    _skalaPonsel = skala;
    _simpan();
}

void AppSettings::setFont(int font)
{
    _font = jepit(font, 0, kJumlahFont - 1);
    _simpan();
}

void AppSettings::setLatar(int latar)
{
    const int baru = jepit(latar, 0, kLatarFoto);
    if (baru != kLatarFoto || _fotoLatar)
        _latar = baru;
    _simpan();
}

void AppSettings::setFotoLatar(const QString &path)
{
    using Sebab = FotoLatarGagal::Sebab;
    const QFileInfo sumber(path);
    if (!sumber.isFile())
        throw FotoLatarGagal(Sebab::GagalSalin, QStringLiteral("foto tidak ditemukan: %1").arg(path));
    if (sumber.size() > kBatasUkuranFotoLatar)
        throw FotoLatarGagal(Sebab::TerlaluBesar, QStringLiteral("Foto terlalu besar (maks 15 MB)."));

    // The extension of the file name only (a "." in a folder name is not one); a name without
    // one gives a copy without one.
    const QString ekstensi = sumber.suffix().toLower();
    const QString akhiran = ekstensi.isEmpty() ? QString() : QString(u'.' + ekstensi);

    // A name that is taken (two photos within one millisecond) moves on to the next one.
    qint64 ms = QDateTime::currentMSecsSinceEpoch();
    std::optional<QString> tujuan;
    for (int coba = 0; coba < 1000; ++coba, ++ms) {
        tujuan = fileData(kAwalanFoto + QString::number(ms) + akhiran);
        if (!tujuan)
            break;
        const QFileInfo ada(*tujuan);
        if (!ada.exists() && !ada.isSymLink())
            break;
        tujuan.reset();
    }
    if (!tujuan)
        throw FotoLatarGagal(Sebab::GagalSalin,
                             QStringLiteral("folder data tidak dapat dipakai: %1").arg(direktoriData()));

    QFile salin(path);
    if (!salin.copy(*tujuan)) {
        const QString sebab = salin.errorString();
        QFile::remove(*tujuan);
        throw FotoLatarGagal(Sebab::GagalSalin, QStringLiteral("gagal menyalin %1: %2").arg(path, sebab));
    }
    // On Windows the copy keeps a read-only mark of the picked file, and a read-only copy could
    // not be deleted when a later photo replaces it.
    QFile::setPermissions(*tujuan, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                       QFileDevice::WriteUser);

    hapusSalinanLain(*tujuan);
    _fotoLatar = *tujuan;
    _latar = kLatarFoto;
    _simpan();
}

void AppSettings::hapusFotoLatar()
{
    hapusSalinanLain(QString());
    _fotoLatar.reset();
    if (_latar == kLatarFoto)
        _latar = kLatarBawaan;
    _simpan();
}

void AppSettings::reset()
{
    _mode = ModeTema::Sistem;
    _aksen = 0;
    _skala = kSkalaBawaan;
    _skalaPonsel = kSkalaPonselBawaan;
    _font = 0;
    _latar = kLatarBawaan;
    _simpan();
}

void AppSettings::setBukaSaatMulai(bool buka)
{
    _bukaSaatMulai = buka;
    MulaiOtomatis::terapkan(buka);
    Q_EMIT changed();
    QSettings &s = preferensi();
    s.setValue(kMulaiOtomatis, buka);
    s.sync();
}

void AppSettings::_simpan()
{
    Q_EMIT changed();
    QSettings &s = preferensi();
    s.setValue(kMode, static_cast<int>(_mode));
    s.setValue(kAksen, _aksen);
    s.setValue(kSkala, _skala);
    s.setValue(kSkalaPonsel, _skalaPonsel);
    s.setValue(kFont, _font);
    s.setValue(kLatar, _latar);
    if (_fotoLatar)
        s.setValue(kFotoLatar, *_fotoLatar);
    else
        s.remove(kFotoLatar);
    s.sync();
}

namespace {

// Percent-escapes the given characters and '%' itself.
QString escapeKunci(const QString &teks, QStringView khusus)
{
    QString hasil;
    hasil.reserve(teks.size());
    for (QChar c : teks) {
        if (c == u'%' || khusus.contains(c))
            hasil.append(u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0'));
        else
            hasil.append(c);
    }
    return hasil;
}

} // namespace

QString ProyekPilihan::_kunci(const QString &kodePerusahaan, const QString &namaPengguna)
{
    // '/' and '\' separate groups in a QSettings key; a '.' in the code would let
    // ("a.b", "c") and ("a", "b.c") meet on one key.
    return QLatin1String("beranda.proyek.") + escapeKunci(kodePerusahaan, u"./\\") + u'.' +
           escapeKunci(namaPengguna, u"/\\");
}

std::optional<QString> ProyekPilihan::baca(const QString &kodePerusahaan, const QString &namaPengguna)
{
    const QVariant v = preferensi().value(_kunci(kodePerusahaan, namaPengguna));
    if (!v.isValid())
        return std::nullopt;
    const QString id = v.toString();
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

void ProyekPilihan::simpan(const QString &kodePerusahaan, const QString &namaPengguna, const QString &idProyek)
{
    QSettings &s = preferensi();
    s.setValue(_kunci(kodePerusahaan, namaPengguna), idProyek);
    s.sync();
}

} // namespace lotwise
