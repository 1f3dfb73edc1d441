#pragma once

// The dialog that changes one row of a sale's payment schedule: its kind, due date and
// amount, or deletes it. The dialog changes nothing itself: it gives back the user's choice
// and the schedule step applies it to the sale.

#include "models/penjualan.h"
#include "theme.h"
#include "widgets/kartu.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QLineEdit;

namespace lotwise {

class DateField;
class IsianForm;
class PickerField;
class TeksTema;
class TeksIsian;
class Tombol;

namespace penjualan {

// A payment kind: (label, code).
using JenisBayar = std::pair<QString, QString>;

// The payment kinds a schedule row can take, in their order: Booking Fee, Uang Muka, SBUM,
// Plafon Kredit, Angsuran.
const QList<JenisBayar> &jenisPembayaran();

// What the user chose in the dialog.
struct HasilTermin {
    bool hapus = false; // "Hapus" was pressed
    JenisBayar jenis;
    qint64 jumlah = 0; // whole rupiah read from the amount text; 0 for an empty text
    QDate tempo;
};

// The content of the dialog (the card with its fields and buttons). It reports the way it was
// closed once through `tutup`: a result, or nothing for "Batal".
class DialogTermin : public Kartu {
    Q_OBJECT

public:
    using Tutup = std::function<void(std::optional<HasilTermin>)>;

    DialogTermin(const TerminRow &baris, const QDate &tanggalAwal, bool bolehHapus, Tutup tutup,
                 QWidget *parent = nullptr);
    ~DialogTermin() override;

    QString judul() const;
    // The kinds offered: the fixed list, followed by the row's own kind when its code is not
    // in it.
    const QList<JenisBayar> &pilihan() const { return _pilihan; }
    const JenisBayar &jenis() const { return _jenis; }
    // Takes the first offered kind with this code (as choosing it from the drop-down does).
    void pilihJenis(const QString &kode);
    const QDate &tempo() const { return _tempo; }
    // As picking a date does.
    void setTempo(const QDate &tempo);
    // The amount as it would be returned now.
    qint64 jumlah() const;

    PickerField *fieldJenis() const { return _fieldJenis; }
    DateField *fieldTempo() const { return _fieldTempo; }
    IsianForm *isianNominal() const { return _isianNominal; }
    // "Nominal", or "Jumlah (termasuk PPN)" for a row that carries VAT.
    QString labelNominal() const;
    QLineEdit *kolomNominal() const;
    Tombol *tombolHapus() const { return _hapus; } // null when deleting is not offered
    Tombol *tombolBatal() const { return _batal; }
    Tombol *tombolSimpan() const { return _simpan; }

    // Closes with the result made of `hapus` and the current choices ("Simpan", Enter, "Hapus").
    void tutup(bool hapus);
    // Closes without a result ("Batal").
    void batal();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void _bukaMenuJenis();

    TerminRow _baris;
    QDate _tanggalAwal;
    QList<JenisBayar> _pilihan;
    JenisBayar _jenis;
    QDate _tempo;
    std::unique_ptr<TeksIsian> _nominal;
    Tutup _tutup;
    bool _selesai = false;

    PickerField *_fieldJenis = nullptr;
    DateField *_fieldTempo = nullptr;
    IsianForm *_isianNominal = nullptr;
    Tombol *_hapus = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_simpan = nullptr;
};

// Opens the dialog over the window of `konteks` for `baris`; the date picker offers no date
// before `tanggalAwal`. Completes with the user's choice, or nothing when cancelled or
// dismissed.
QCoro::Task<std::optional<HasilTermin>> bukaDialogTermin(QWidget *konteks, TerminRow baris, QDate tanggalAwal,
                                                         bool bolehHapus);

} // namespace penjualan
} // namespace lotwise
