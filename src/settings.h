#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace lotwise {

// Theme mode, stored as its number.
enum class ModeTema { Sistem = 0, Terang = 1, Gelap = 2 };

// The background index that means "the user's own photo".
inline constexpr int kLatarFoto = 7;
// The background chosen by default and after a reset ("Polos").
inline constexpr int kLatarBawaan = 6;
// How many accents and fonts the theme offers; their indexes run from 0.
inline constexpr int kJumlahAksen = 8;
inline constexpr int kJumlahFont = 3;
// The largest background photo taken in, in bytes (15 MiB; exactly this size is accepted).
inline constexpr qint64 kBatasUkuranFotoLatar = 15LL * 1024 * 1024;

// Why a background photo was not taken in.
class FotoLatarGagal : public std::exception {
public:
    enum class Sebab {
        TerlaluBesar, // over kBatasUkuranFotoLatar; `message` is the text for the user
        GagalSalin,   // the file could not be copied; nothing is shown for this
    };
    FotoLatarGagal(Sebab s, QString pesan)
        : sebab(s)
        , message(std::move(pesan))
        , _teks(message.toStdString())
    {
    }
    const char *what() const noexcept override { return _teks.c_str(); }

    Sebab sebab;
    QString message;

private:
    std::string _teks;
};

// The display settings and the start-with-Windows choice, one instance for the process. Every
// change made through a setter tells the observers through changed() (synchronously, once)
// and is written to the preferences store (services/preferensi.h) at once. Failures of the
// store are not reported.
class AppSettings : public QObject {
    Q_OBJECT

public:
    // All values at their defaults; the store is not read.
    explicit AppSettings(QObject *parent = nullptr);

    ModeTema mode() const { return _mode; }
    int aksen() const { return _aksen; }                // 0 .. kJumlahAksen - 1
    double skala() const { return _skala; }             // text scale on windows at least 720 wide
    double skalaPonsel() const { return _skalaPonsel; } // text scale on narrow windows
    int font() const { return _font; }                  // 0 .. kJumlahFont - 1
    int latar() const { return _latar; }                // 0 .. kLatarFoto; kLatarFoto only with a photo
    // Full path of the application's own copy of the background photo.
    const std::optional<QString> &fotoLatar() const { return _fotoLatar; }
    bool bukaSaatMulai() const { return _bukaSaatMulai; }
    // True when the photo is the background.
    bool pakaiFoto() const { return _latar == kLatarFoto && _fotoLatar.has_value(); }

    // Reads every value from the store, with the default for what is missing or unreadable and
    // the indexes kept in their ranges. A photo whose file is gone is forgotten (and background
    // kLatarFoto falls back to kLatarBawaan). Tells no observer.
    void load();
    // Applies the held start-with-Windows choice (MulaiOtomatis::terapkan); the outcome is not used.
    void terapkanMulaiOtomatis() const;

    // Each setter stores its value, notifies and writes every display key. Indexes are kept in
    // their ranges; a scale that is not a positive finite number is ignored.
    void setMode(ModeTema mode);
    void setAksen(int aksen);
    void setSkala(double skala);
    void setSkalaPonsel(double skala);
    void setFont(int font);
    // kLatarFoto without a photo keeps the current background (and still notifies and writes).
    void setLatar(int latar);

    // Copies the picked image into the data folder as "latar_<ms since the epoch>.<extension
    // in lower case>", makes it the background and deletes the previous copy. Throws
    // FotoLatarGagal when the file is over kBatasUkuranFotoLatar or cannot be copied; nothing
    // changes then. The picked file itself is never touched.
    void setFotoLatar(const QString &path);
    // Deletes the copy (a failure is ignored) and forgets it; background kLatarFoto becomes
    // kLatarBawaan, any other stays.
    void hapusFotoLatar();
    // Display values back to their defaults; the photo and the start-with-Windows choice stay.
    void reset();
    // Stores the choice, applies it at once, notifies, and writes that one key.
    void setBukaSaatMulai(bool buka);

Q_SIGNALS:
    void changed();

private:
    // Notifies, then writes every display key (not the start-with-Windows choice).
    void _simpan();

    ModeTema _mode = ModeTema::Sistem;
    int _aksen = 0;
    double _skala = 1.0;
    double _skalaPonsel = 0.8;
    int _font = 0;
    int _latar = kLatarBawaan;
    std::optional<QString> _fotoLatar;
    bool _bukaSaatMulai = true;
};

// The project last chosen on the home screen, per company and user.
class ProyekPilihan {
public:
    ProyekPilihan() = delete;

    // The stored project id, or none when nothing is stored for this company and user.
    static std::optional<QString> baca(const QString &kodePerusahaan, const QString &namaPengguna);
    static void simpan(const QString &kodePerusahaan, const QString &namaPengguna, const QString &idProyek);

    // "beranda.proyek.<company code>.<user name>", the code as the session holds it (not
    // upper-cased). '.' in the code and '/', '\' and '%' in either part are written as %2E, %2F,
    // %5C and %25, so that no two pairs share a key.
    static QString _kunci(const QString &kodePerusahaan, const QString &namaPengguna);
};

} // namespace lotwise
