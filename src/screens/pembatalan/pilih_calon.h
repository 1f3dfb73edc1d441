#pragma once

// The dialog "Pilih yang dibatalkan" (PilihCalon): the bookings without a contract and the
// contracts without a credit signing that the cancellation form may cancel, searched and filtered
// on the client. It reads nothing itself: the form fetches the candidates once when it opens
// (CalonTertunda) and every opening of the picker shows that same list, following it when it
// arrives.
//
//   QCoro::Task<std::optional<CalonBatal>> t = PilihCalon::buka(this, calon);
//   const std::optional<CalonBatal> dipilih = co_await std::move(t);   // none: closed

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "models/pembatalan.h"
#include "theme.h"
#include "widgets/kartu.h"

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class ChipPil;
class DialogMotion;
class KaveraApi;
class TampilLebih;
class TeksTema;

// The candidates of one form: pending until the fetch ends, then arrived or failed.
class CalonTertunda : public QObject {
    Q_OBJECT

public:
    // Starts fetching the candidates of the project (KaveraApi::fetchCalonBatal).
    static std::shared_ptr<CalonTertunda> muat(std::shared_ptr<KaveraApi> api, QString proyekId);
    // A list already settled (tests, and a form that has it).
    static std::shared_ptr<CalonTertunda> dari(QList<CalonBatal> isi);

    bool selesai() const { return _isi.has_value() || _galat.has_value(); }
    const std::optional<QList<CalonBatal>> &isi() const { return _isi; }
    const std::optional<QString> &galat() const { return _galat; }
    void setIsi(QList<CalonBatal> isi);
    void setGalat(QString galat);

Q_SIGNALS:
    // The fetch ended.
    void berubah();

private:
    std::optional<QList<CalonBatal>> _isi;
    std::optional<QString> _galat;
};

class PilihCalon : public Kartu {
    Q_OBJECT

public:
    PilihCalon(std::shared_ptr<CalonTertunda> calon, QPointer<DialogMotion> dialog, QWidget *parent = nullptr);
    ~PilihCalon() override;

    // Opens the picker over the window of `konteks`; it closes when `konteks` goes. The tapped
    // candidate, or none when closed by its close button or a tap outside.
    static QCoro::Task<std::optional<CalonBatal>> buka(QWidget *konteks, std::shared_ptr<CalonTertunda> calon);

    // The largest width and the height for a window of height `tinggiJendela`: the window less
    // 80, kept within 380 … 820.
    static constexpr int kLebarMaks = 640;
    static int tinggiUntuk(int tinggiJendela);

    // ---- state
    // The search text, trimmed and in lower case.
    const QString &cari() const { return _cari; }
    // "" every kind, "B" bookings, "K" contracts.
    const QString &jenis() const { return _jenis; }
    qint64 jumlahTampil() const { return _jumlahTampil; }
    // The candidates that pass the filters, in their order, and the first of them shown.
    QList<CalonBatal> tersaring() const;
    const QList<CalonBatal> &tampil() const { return _tampil; }
    // The text in place of the list ("" while tiles or the placeholder show).
    QString teksIsi() const;

    // ---- parts
    QLineEdit *kolomCari() const { return _kolomCari; }
    // The chips "Semua", "Booking" and "Kontrak".
    const QList<ChipPil *> &chip() const { return _chip; }
    // The tiles in order.
    QList<QWidget *> ubin() const;
    TampilLebih *kaki() const { return _kaki; }

    // ---- actions
    void setCari(const QString &teks);
    void setJenis(const QString &jenis);
    void setJumlahTampil(qint64 n);
    // A tap on the shown candidate i.
    void pilih(int i);

    QSize sizeHint() const override;
    // The list takes the room the height leaves: the frame is not as tall as its content.
    bool hasHeightForWidth() const override { return false; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void _bangunDaftar();

    std::shared_ptr<CalonTertunda> _calon;
    QPointer<DialogMotion> _dialog;
    QString _cari;
    QString _jenis;
    qint64 _jumlahTampil = 60;
    QList<CalonBatal> _tampil;
    bool _fokusAwal = false;

    QLineEdit *_kolomCari = nullptr;
    QList<ChipPil *> _chip;
    QScrollArea *_gulir = nullptr;
    QWidget *_isiDaftar = nullptr;
    QVBoxLayout *_lapisDaftar = nullptr;
    TeksTema *_teks = nullptr;
    TampilLebih *_kaki = nullptr;
};

} // namespace lotwise
