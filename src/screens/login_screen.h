#pragma once

// The sign-in screen: company code, user name and password, checked against Kavera.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <array>

#include "services/auth_service.h"
#include "widgets/kartu.h"

class QAbstractButton;
class QLineEdit;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace lotwise {

class Kartu;
class WindowButtons;
class WindowDragArea;

namespace login {
class Isian;
class KotakGalat;
class TombolMasuk;
} // namespace login

// Two layouts that switch at a window width of 720 logical pixels:
//   wide:   the brand panel (5 parts of 11, the accent gradient, logo, "Lotwise.", taglines, the
//           developer group) beside the form card, centred and scrollable on the form side; a
//           64 px drag strip across the top with the settings button and the caption buttons;
//   narrow: one scrollable column at most 460 wide: a header card with the gradient, the form
//           card and the developer group; no caption buttons and no drag strip.
// The form card holds "Kode Perusahaan" (starts as "KRS", kept in upper case), "Username" and
// "Password" (hidden, with an eye button), the error box and the button "Masuk". Fields are
// checked only when the user submits; a field's validation text goes when the field changes,
// and so does a refused sign-in's text in the error box when any field changes. While a sign-in
// runs the fields and the button are disabled and the button shows a progress ring.
class LoginScreen : public QWidget {
    Q_OBJECT

public:
    // `pesan`: a message shown in the error box until the next submission (the shell passes
    // "Sesi login Anda sudah berakhir. Silakan masuk lagi." after the server refused the token).
    explicit LoginScreen(const QString &pesan = {}, QWidget *parent = nullptr);
    ~LoginScreen() override;

    enum class Kolom { Perusahaan, Username, Password };

    // The three light-to-dark colours of the brand gradient for an accent, from HSL: lightness
    // raised by 0.16 (kept within 0..0.62), the accent itself, lightness lowered by 0.06 (kept
    // within 0.08..1).
    static std::array<QColor, 3> warnaMerek(const QColor &aksen);

    // What the screen shows, for the root view and for tests.
    bool sibuk() const { return _sibuk; }
    bool tataSempit() const { return _tataSempit; }
    QString pesanGalat() const;              // the error box's text; empty while it is hidden
    QString teksValidasi(Kolom kolom) const; // the validation text under a field; empty when none
    QLineEdit *isian(Kolom kolom) const;
    QAbstractButton *tombolMasuk() const;
    QAbstractButton *tombolMata() const;                            // shows or hides the password
    QAbstractButton *tombolPengaturan() const;                      // of the layout now shown
    WindowButtons *tombolJendela() const { return _tombolJendela; } // wide layout only
    WindowDragArea *areaGeser() const { return _strip; }            // wide layout only

public Q_SLOTS:
    // Checks the fields and signs in; ignored while a sign-in runs. What "Masuk" and Enter in
    // the password field do.
    void submit();

Q_SIGNALS:
    // Signed in: the session is saved and the "login" activity entry is on its way. The root
    // replaces this screen by the main application of the session.
    void masuk(const lotwise::UserSession &session);
    // The settings button was pressed.
    void pengaturanDiminta();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QCoro::Task<void> _submit();
    bool _validasi();
    void _setSibuk(bool sibuk);
    // `gagal`: the text is a refused sign-in's, which goes when a field changes; the message
    // the screen was opened with stays until the next submission.
    void _setPesan(const QString &pesan, bool gagal = false);
    void _aturTata(bool sempit);
    QWidget *_buatKartuForm();
    QWidget *_buatHalamanLebar();
    QWidget *_buatHalamanSempit();

    bool _sibuk = false;
    bool _tataSempit = false;
    bool _sudahTampil = false;
    bool _pesanGagal = false; // the error box holds a refused sign-in's text

    QStackedLayout *_tumpuk = nullptr;
    QWidget *_halamanLebar = nullptr;
    QScrollArea *_halamanSempit = nullptr;
    QVBoxLayout *_tempatLebar = nullptr;  // where the form card sits in the wide layout
    QVBoxLayout *_tempatSempit = nullptr; // and in the narrow one
    Kartu *_kartuForm = nullptr;
    QVBoxLayout *_tataKartu = nullptr;
    WindowDragArea *_strip = nullptr;
    WindowButtons *_tombolJendela = nullptr;
    QAbstractButton *_pengaturanLebar = nullptr;
    QAbstractButton *_pengaturanSempit = nullptr;

    login::Isian *_perusahaan = nullptr;
    login::Isian *_username = nullptr;
    login::Isian *_password = nullptr;
    login::KotakGalat *_galat = nullptr;
    login::TombolMasuk *_tombol = nullptr;
    QPointer<QWidget> _fokusSebelum;
};

} // namespace lotwise
