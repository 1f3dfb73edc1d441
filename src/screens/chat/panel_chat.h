#pragma once

// The team chat's side panel, laid by the shell over every page below its top bar: the room list,
// the people picker for a new private conversation, or one room's conversation. All chat data
// comes from ChatStore; the views follow its revision counter and change it only through its
// operations and its observable values (terbuka, ruangTerbuka, lampiranDraf).
//
// Wide windows: a card 420 px wide at the right edge (14 from the right, 8 from the top, 14 from
// the bottom), corner radius 24, with a shadow. Narrow windows: the whole area, square corners.
// Opening slides it in from the right (from 1.08 of its width, 300 ms, the standard curve) and
// fades it in (180 ms); closing reverses both. A tap outside the card, Escape or the close
// button closes it. Closed, it takes no input but stays built: its first summary load starts as
// soon as the shell is shown.

#include <QDateTime>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "services/auth_service.h"
#include "services/chat.h"
#include "shell/halaman.h"
#include "utils/format.h"

class QPlainTextEdit;

namespace lotwise {

class DaftarBarisChat;
class DaftarPesan;
class IkonBulat;
class IndikatorPutar;
class KolomCari;
class TeksTema;
class Tombol;

namespace chat {

// A job title as the chat shows it.
inline QString labelJabatanChat(const QString &teks)
{
    return labelJabatan(teks);
}
// "online" while the user is in ChatStore::online, else "offline" when the user has used the
// application, else "belum memakai aplikasi".
QString statusOrang(const PenggunaChat &p);
// The one-line snippet of a room's last message: "Belum ada pesan" for none; else "<sender>:
// <text>" with "Kamu" for one's own and the first word of the sender's name otherwise; line breaks
// become spaces; an empty text gives "📎 <attachment title>", or "Lampiran" without attachment.
QString cuplikan(const std::optional<PesanChat> &m);
// The short time of a room row: empty for none, "hh:mm" today, "Kemarin" on the day of 24 hours
// ago, else "dd/MM".
QString jamPendek(const std::optional<QDateTime> &waktu, const QDateTime &kini = QDateTime::currentDateTime());
// The people the picker offers for the filter (trimmed): everyone but the user whose name and job
// title, joined by a blank and lower-cased, contain it; online first, then those who have used
// the application, then the rest, each group by name (or id) in lower case.
QList<PenggunaChat> kandidat(const QString &cari);
// The icon of a group room's avatar.
QString ikonRuang(const QString &ruang);

// The header of the three views: an optional back button, the title (one line), an optional
// subtitle, the view's extra buttons and always the close button "Tutup chat".
class Kepala : public QWidget {
    Q_OBJECT

public:
    Kepala(const QString &judul, std::function<void()> kembali, const QString &tooltipKembali, QList<QWidget *> ekstra,
           QWidget *parent = nullptr);
    void setJudul(const QString &judul);
    void setSub(const QString &sub);
    TeksTema *judul() const { return _judul; }
    TeksTema *sub() const { return _sub; }
    IkonBulat *tombolKembali() const { return _kembali; }
    IkonBulat *tombolTutup() const { return _tutup; }

private:
    IkonBulat *_kembali = nullptr;
    TeksTema *_judul;
    TeksTema *_sub;
    IkonBulat *_tutup;
};

// The room list.
class DaftarRuang : public QWidget {
    Q_OBJECT

public:
    DaftarRuang(std::function<void()> baru, QWidget *parent = nullptr);
    void segarkan();

    Kepala *kepala() const { return _kepala; }
    DaftarBarisChat *daftar() const { return _daftar; }
    QWidget *spanduk() const { return _spanduk; }
    TeksTema *teksSpanduk() const { return _teksSpanduk; }
    IkonBulat *tombolBaru() const { return _baru; }
    bool memuat() const;

private:
    Kepala *_kepala;
    IkonBulat *_baru;
    QWidget *_spanduk;
    TeksTema *_teksSpanduk;
    IndikatorPutar *_putar;
    DaftarBarisChat *_daftar;
    QPropertyNotifier _pantau;
    QPropertyNotifier _pantauDraf;
    bool _dijadwalkan = false;
};

// The people picker.
class PilihOrang : public QWidget {
    Q_OBJECT

public:
    PilihOrang(std::function<void()> kembali, std::function<void(const QString &id)> pilih, QWidget *parent = nullptr);
    void segarkan();
    void setCari(const QString &teks);
    const QString &cari() const { return _cari; }

    Kepala *kepala() const { return _kepala; }
    KolomCari *kolomCari() const { return _kolomCari; }
    DaftarBarisChat *daftar() const { return _daftar; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    Kepala *_kepala;
    KolomCari *_kolomCari;
    DaftarBarisChat *_daftar;
    QString _cari;
    QPropertyNotifier _pantau;
    bool _dijadwalkan = false;
};

// The message field: 1 to 5 lines, at most ChatStore::kBatasKirimTeks characters (a longer text
// is cut between whole characters and the field says so); Enter sends, Shift+Enter breaks the line.
class KolomPesan : public QWidget {
    Q_OBJECT

public:
    explicit KolomPesan(std::function<void()> kirim, QWidget *parent = nullptr);
    QPlainTextEdit *edit() const { return _edit; }
    QString teks() const;
    void setTeks(const QString &teks);
    void kosongkan();
    // The note that a pasted or typed text was cut to the limit (shown until the next change).
    TeksTema *catatanPotong() const { return _catatan; }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    void _berubah();
    void _ukurTinggi();

    std::function<void()> _kirim;
    QPlainTextEdit *_edit;
    TeksTema *_catatan;
    bool _mengubah = false;
};

// One room's conversation.
class Percakapan : public QWidget {
    Q_OBJECT

public:
    Percakapan(UserSession session, QString ruang, RegistriHal::BukaLampiranChat bukaLampiran,
               QWidget *parent = nullptr);
    ~Percakapan() override;

    const QString &ruang() const { return _ruang; }
    bool memuat() const { return _memuat; }
    const std::optional<QString> &galat() const { return _galat; }
    void segarkan();
    // Loads the newest page, or with lebihLama the page before the oldest shown.
    QCoro::Task<void> muat(bool lebihLama = false);
    // Sends what the field holds with the waiting attachment.
    void kirim();

    Kepala *kepala() const { return _kepala; }
    DaftarPesan *daftar() const { return _daftar; }
    KolomPesan *kolom() const { return _kolom; }
    QWidget *barLampiran() const { return _barLampiran; }
    TeksTema *teksLampiran() const { return _teksLampiran; }
    // What the body shows: "galat", "memuat", "kosong" or "pesan".
    QString isiTampil() const;
    TeksTema *teksKosong() const { return _teksKosong; }
    TeksTema *teksGalat() const { return _teksGalat; }
    Tombol *tombolCobaLagi() const { return _cobaLagi; }

private:
    void _jadwalkan();

    UserSession _session;
    QString _ruang;
    bool _grup;
    RegistriHal::BukaLampiranChat _bukaLampiran;
    bool _memuat = true;
    std::optional<QString> _galat;
    Kepala *_kepala;
    QWidget *_wadahGalat;
    TeksTema *_teksGalat;
    Tombol *_cobaLagi;
    IndikatorPutar *_putar;
    TeksTema *_teksKosong;
    DaftarPesan *_daftar;
    QWidget *_barLampiran;
    TeksTema *_teksLampiran;
    KolomPesan *_kolom;
    QPropertyNotifier _pantau;
    QPropertyNotifier _pantauDraf;
    bool _dijadwalkan = false;
};

} // namespace chat

class PanelChat : public QWidget {
    Q_OBJECT

public:
    PanelChat(UserSession session, RegistriHal::BukaLampiranChat bukaLampiran, QWidget *parent = nullptr);
    ~PanelChat() override;

    enum class Tampilan { Ruang, Orang, Percakapan };
    Tampilan tampilan() const { return _jenis; }
    QWidget *isi() const { return _tampil; }
    bool baru() const { return _baru; }
    void setBaru(bool baru);
    // The card's rectangle as placed now (without the slide).
    QRect kotakKartu() const;
    // The slide value: 0 closed, 1 open.
    qreal nilai() const { return _nilai; }
    // How often the window was asked to flash for a message that came while it was inactive.
    int jumlahPeringatan() const { return _jumlahPeringatan; }

    // Makes the panel for the shell (the registry's maker).
    static QWidget *buat(QWidget *induk, const UserSession &session, RegistriHal::BukaLampiranChat bukaLampiran);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void _ikutiTerbuka();
    void _tampilkan();
    void _tata();
    void _setNilai(qreal v);

    UserSession _session;
    RegistriHal::BukaLampiranChat _bukaLampiran;
    QWidget *_wadah; // the card's content
    QPointer<QWidget> _tampil;
    QPointer<QWidget> _keluar; // the view fading out
    Tampilan _jenis = Tampilan::Ruang;
    bool _baru = false;
    std::optional<QString> _ruangTampil;
    qreal _nilai = 0;
    qreal _opasitas = 0;
    QVariantAnimation _animGeser;
    QVariantAnimation _animPudar;
    QVariantAnimation _animSilang;
    QPropertyNotifier _pantauTerbuka;
    QPropertyNotifier _pantauRuang;
    QPropertyNotifier _pantauMasuk;
    int _jumlahPeringatan = 0;
};

} // namespace lotwise
