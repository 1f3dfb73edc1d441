#pragma once

// The legal paper form (FormBerkas): one type's paper of one unit (single mode), or the same
// type of several units at once (bulk mode), saved to Kavera in one request after a
// confirmation. It closes with true after a successful save, false on "Batal", and without a
// value when a tap outside closes it (never while it saves).
//
//   QCoro::Task<std::optional<bool>> t = FormBerkas::buka(this, rows, jenis, proyekId, api);
//   if (co_await std::move(t) == true) _muatUlangJenis(jenis);

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/legalitas.h"
#include "models/legalitas_form.h"
#include "models/penjualan.h"
#include "services/kavera_api.h"
#include "utils/form_body.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"

namespace lotwise {

class ChipPil;
class DialogMotion;
class IkonBulat;
class TeksTema;
class Tombol;

class IsianForm;

// A date field that may hold no date: the date as dd/mm/yyyy after a calendar icon, or the
// empty text muted; a clear button (tooltip "Kosongkan") while it has a date and is enabled.
// A tap on the enabled field opens the date picker (1 January 2000 to 1 January 2100).
class TanggalOpsi : public KontrolKlik {
    Q_OBJECT

public:
    TanggalOpsi(const QString &label, std::optional<QDate> nilai, const QString &teksKosong, bool aktif,
                std::function<void(std::optional<QDate>)> onChanged, QWidget *parent = nullptr);

    const std::optional<QDate> &nilai() const { return _nilai; }
    void setNilai(std::optional<QDate> nilai);
    void setAktif(bool aktif);
    bool aktif() const { return _aktif; }
    // The text shown: the date or the empty text.
    QString teksTampil() const;
    IkonBulat *tombolKosongkan() const { return _hapus; }
    // Opens the date picker (as a tap does).
    QCoro::Task<void> buka();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void diklik() override;
    bool bolehTekan() const override { return _aktif; }
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _segarkan();

    QString _label;
    std::optional<QDate> _nilai;
    QString _teksKosong;
    bool _aktif;
    std::function<void(std::optional<QDate>)> _onChanged;
    IkonBulat *_hapus = nullptr;
};

class FormBerkas : public KerangkaDialog {
    Q_OBJECT

public:
    FormBerkas(QList<BerkasUnit> rows, JenisDokumen jenis, QString proyekId, std::shared_ptr<KaveraApi> api,
               QPointer<DialogMotion> dialog, QWidget *parent = nullptr);
    ~FormBerkas() override;

    // Opens the form over the window of `konteks`; `rows` is not empty.
    static QCoro::Task<std::optional<bool>> buka(QWidget *konteks, QList<BerkasUnit> rows, JenisDokumen jenis,
                                                 QString proyekId, std::shared_ptr<KaveraApi> api);

    // The confirmation before the save (tests put their own): the title and the text; true only
    // for "Iya, Simpan".
    using Konfirmasi = std::function<QCoro::Task<bool>(QWidget *, QString, QString)>;
    static Konfirmasi &konfirmasi();
    // The save: the client's simpanBerkas (tests put their own).
    using Simpan = std::function<QCoro::Task<BookingResult>(std::shared_ptr<KaveraApi>, FormBody, QString)>;
    static Simpan &simpan();

    static constexpr int kLebar = 560;

    // ---- state
    bool satu() const { return _rows.size() == 1; }
    const QList<BerkasUnit> &rows() const { return _rows; }
    const JenisDokumen &jenis() const { return _jenis; }
    // The form's values, the number and note as typed.
    IsianBerkas isian() const;
    bool adaPerubahan() const;
    bool sibuk() const { return _sibuk; }
    const std::optional<QString> &galat() const { return _galat; }

    // ---- parts
    const QList<ChipPil *> &chipStatus() const { return _chip; }
    IsianForm *fieldNomor() const { return _fieldNomor; }
    IsianForm *fieldKeterangan() const { return _fieldKet; }
    TanggalOpsi *fieldAju() const { return _fieldAju; }
    TanggalOpsi *fieldSelesai() const { return _fieldSelesai; }
    TeksTema *teksGalat() const { return _teksGalat; }
    Tombol *tombolBatal() const { return _batal; }
    Tombol *tombolSimpan() const { return _simpan; }
    // The facts of single mode: label and value per tile.
    QList<std::pair<QString, QString>> fakta() const;

    // ---- actions (as the controls do)
    void pilihStatus(std::optional<StatusBerkas> status);
    void setAju(std::optional<QDate> tanggal);
    void setSelesai(std::optional<QDate> tanggal);
    QCoro::Task<void> kirim();

Q_SIGNALS:
    // Something the form shows changed (a choice, a text, a save's end).
    void berubah();

private:
    QWidget *_bangunIsi();
    QWidget *_bangunKaki();
    void _perbarui();

    QList<BerkasUnit> _rows;
    JenisDokumen _jenis;
    QString _proyekId;
    std::shared_ptr<KaveraApi> _api;
    IsianBerkas _isi;
    TeksIsian _nomor;
    TeksIsian _ket;
    bool _sibuk = false;
    std::optional<QString> _galat;
    QList<std::pair<QString, QString>> _fakta;

    QList<ChipPil *> _chip;
    QList<std::optional<StatusBerkas>> _nilaiChip;
    IsianForm *_fieldNomor = nullptr;
    IsianForm *_fieldKet = nullptr;
    TanggalOpsi *_fieldAju = nullptr;
    TanggalOpsi *_fieldSelesai = nullptr;
    TeksTema *_teksGalat = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_simpan = nullptr;
};

} // namespace lotwise
