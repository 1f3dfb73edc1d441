#pragma once

// The page "Format Nomor KWT" (Hal::formatKwt): the receipt-number pattern in force for each
// project the user may open, from the company's role settings. Users whose job title is IT set a
// project's pattern, digit count and code, or return it to the default; the others only read.
// The cards follow the active role settings while the page is open.
//
//   shell->dorong(FormatKwtScreen::halaman(session));

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/format_kwt.h"
#include "models/master.h"
#include "models/penjualan.h"
#include "services/auth_service.h"
#include "widgets/kerangka_dialog.h"

class QComboBox;
class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class ChipPil;
class DialogMotion;
class KontenShell;
class TeksTema;
class Tombol;

class IsianForm;

// How the format dialog ended: a new setting, or back to the project's default.
struct HasilFormatKwt {
    std::optional<AturKwt> setelan; // none: the project's entry goes (back to the default)

    bool operator==(const HasilFormatKwt &) const = default;
};

// The dialog "Format KWT · <project>": quick choices, the pattern with its token chips, the code
// and the digit count, and the example for today.
class DialogFormatKwt : public KerangkaDialog {
    Q_OBJECT

public:
    static constexpr int kLebar = 460;
    static inline const QString kPolaStandar = QStringLiteral("{NO}/KWT-{KODE}/{BLN}/{TH}");
    static inline const QString kPolaBlangko = QStringLiteral("{NO}");

    // The problem of a pattern (checked trimmed), or none.
    static std::optional<QString> salah(const QString &pola);
    // The tokens of the chips, in order, with their tooltips.
    static const QList<std::pair<QString, QString>> &daftarToken();

    DialogFormatKwt(Proyek proyek, std::optional<AturKwt> tersimpan, QPointer<DialogMotion> dialog,
                    QWidget *parent = nullptr);
    ~DialogFormatKwt() override;

    // Opens the dialog over the window of `konteks`; nothing when it ends with nothing.
    static QCoro::Task<std::optional<HasilFormatKwt>> buka(QWidget *konteks, Proyek proyek,
                                                           std::optional<AturKwt> tersimpan);

    // ---- state
    QString pola() const;
    QString kode() const;
    int digit() const { return _digit; }
    // The setting "Simpan" gives: the pattern trimmed, the digits, the code trimmed, upper case.
    AturKwt setelan() const;
    // The example line ("Ketik 123 → …", or "—" while the pattern has a problem).
    QString contoh() const;

    // ---- parts
    IsianForm *fieldPola() const { return _fieldPola; }
    IsianForm *fieldKode() const { return _fieldKode; }
    QComboBox *pilihDigit() const { return _pilihDigit; }
    ChipPil *chipStandar() const { return _chipStandar; }
    ChipPil *chipBlangko() const { return _chipBlangko; }
    const QList<ChipPil *> &chipToken() const { return _chipToken; }
    TeksTema *teksContoh() const { return _teksContoh; }
    Tombol *tombolBawaan() const { return _bawaan; }
    Tombol *tombolBatal() const { return _batal; }
    Tombol *tombolSimpan() const { return _simpan; }

    // ---- actions (as the controls do)
    // Puts the token at the pattern's cursor, replacing the selection; at the end without one.
    void sisipToken(const QString &token);
    void pilihPola(const QString &pola);
    void pilihDigitKe(int digit);
    // What "Simpan" and "Kembalikan bawaan" hand over before the dialog closes.
    void setSaatSelesai(std::function<void(HasilFormatKwt)> f) { _selesai = std::move(f); }

private:
    void _perbarui();

    Proyek _proyek;
    std::optional<AturKwt> _tersimpan;
    TeksIsian _teksPola;
    TeksIsian _teksKode;
    std::function<void(HasilFormatKwt)> _selesai;
    int _digit;
    QDateTime _saatBuka;

    IsianForm *_fieldPola = nullptr;
    IsianForm *_fieldKode = nullptr;
    QComboBox *_pilihDigit = nullptr;
    ChipPil *_chipStandar = nullptr;
    ChipPil *_chipBlangko = nullptr;
    QList<ChipPil *> _chipToken;
    TeksTema *_teksContoh = nullptr;
    Tombol *_bawaan = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_simpan = nullptr;
};

class FormatKwtScreen : public QWidget {
    Q_OBJECT

public:
    explicit FormatKwtScreen(UserSession session, QWidget *parent = nullptr);
    ~FormatKwtScreen() override;

    // The page in its content frame (Hal::formatKwt).
    static KontenShell *halaman(const UserSession &session);

    // The edit dialog (tests put their own; by default DialogFormatKwt::buka).
    using BukaDialog =
        std::function<QCoro::Task<std::optional<HasilFormatKwt>>(QWidget *, Proyek, std::optional<AturKwt>)>;
    static BukaDialog &pembukaDialog();

    // ---- state
    bool memuat() const { return _memuat; }
    const std::optional<QString> &galat() const { return _galat; }
    // The projects in name order, once loaded.
    const QList<Proyek> &proyek() const { return _proyek; }
    bool bolehUbah() const { return _bolehUbah; }
    // How many loads have ended (tests wait on it).
    int jumlahSelesai() const { return _selesai; }

    // ---- actions (as the controls do)
    QCoro::Task<void> muat();
    QCoro::Task<void> ubah(Proyek proyek);

Q_SIGNALS:
    // A save ended (after the snack message was shown).
    void tersimpan(bool ok);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _bangun();

    UserSession _session;
    bool _memuat = true;
    std::optional<QString> _galat;
    QList<Proyek> _proyek;
    bool _bolehUbah = false;
    int _selesai = 0;
    int _nomorMuat = 0;
    bool _sempit = false;
    QPropertyNotifier _pantauPeran;
    QScrollArea *_gulir = nullptr;
    QWidget *_isi = nullptr;
};

} // namespace lotwise
