#pragma once

// The legal papers screen's two spreadsheet actions: saving the template of the loaded papers,
// and importing a filled-in workbook through a preview dialog that sends the changes to Kavera.
//
//   co_await legal::unduhTemplateLegal(this, jenis, namaProyek, unit);
//   if (co_await legal::bukaImporLegal(this, api, jenis, proyekId, unit)) muatUlang();

#include <QDate>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/legalitas.h"
#include "services/kavera_api.h"
#include "services/legal_excel.h"
#include "widgets/kerangka_dialog.h"

namespace lotwise {

class DialogMotion;
class TeksTema;
class Tombol;

namespace legal {

// Asks for a workbook and checks it against the loaded papers; the dialog shows what would
// change and saves on request. True when at least one change was saved to Kavera. Failures of
// reading and checking are shown to the user, never raised.
QCoro::Task<bool> bukaImporLegal(QWidget *konteks, std::shared_ptr<KaveraApi> api, QList<JenisDokumen> jenis,
                                 QString proyekId, QList<UnitBerkas> unit);

// Writes the template of the loaded papers and saves it where the user chooses. Failures are
// shown to the user, never raised.
QCoro::Task<void> unduhTemplateLegal(QWidget *konteks, QList<JenisDokumen> jenis, QString namaProyek,
                                     QList<UnitBerkas> unit);

// "Legalitas <Project Name> dd-mm-yyyy" with the characters file names refuse removed.
QString namaTemplate(const QString &namaProyek, const QDate &hari);

// The platform's file-open dialog, replaceable (tests): gives the chosen path, or nothing when
// cancelled. An empty function restores the system one.
struct PermintaanBuka {
    QString labelJenis; // "Excel"
    QString ekstensi;   // "xlsx"
};
using PemilihBuka = std::function<QCoro::Task<std::optional<QString>>(QWidget *induk, PermintaanBuka)>;
void setPemilihBuka(PemilihBuka pemilih);

// One request of an import's save: up to 50 changes of one document type.
struct BatchLegal {
    JenisDokumen jenis;
    int jumlah = 0;
    FormBody body;  // lt_id, prj_id, item_berkas
    QString detail; // "Impor Excel <label>: <n> unit (<blocks>)"
};
// The changes grouped by type (in order of first appearance) and cut into batches of 50.
QList<BatchLegal> batchImpor(const QList<PerubahanLegal> &perubahan, const QString &prjId);
// The chosen file's name: the path after its last "\" or "/".
QString namaBerkas(const QString &path);

} // namespace legal

// The line shown while a chosen workbook is read on a worker ("Membaca baris 12.000 dari
// 50.000…", with a spinner) and its "Batal" button. Closing it, by that button, by its close
// button or with its page, stops the read.
class DialogBacaImpor : public KerangkaDialog {
    Q_OBJECT

public:
    DialogBacaImpor(QString namaFile, std::shared_ptr<KemajuanImpor> kemajuan, QPointer<DialogMotion> dialog,
                    QWidget *parent = nullptr);
    ~DialogBacaImpor() override;

    // How often the line follows the worker.
    static constexpr int kJedaMs = 100;

    TeksTema *teksKemajuan() const { return _teks; }
    Tombol *tombolBatal() const { return _batal; }
    // Stops the read and closes.
    void batal();

private:
    void _perbarui();

    std::shared_ptr<KemajuanImpor> _kemajuan;
    QTimer _jeda;
    TeksTema *_teks = nullptr;
    Tombol *_batal = nullptr;
};

// What an import would change, what is wrong and what stays; "Simpan <n> Perubahan" sends the
// changes batch by batch and stops at the first refusal. Closes with true once anything was
// saved, so that the screen reloads.
class DialogImporLegal : public KerangkaDialog {
    Q_OBJECT

public:
    DialogImporLegal(std::shared_ptr<KaveraApi> api, QString prjId, HasilImporLegal hasil, QString namaFile,
                     QPointer<DialogMotion> dialog, QWidget *parent = nullptr);

    // Opens the dialog over the window of `konteks` (a tap outside never closes it); true when
    // something was saved.
    static QCoro::Task<bool> buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, QString prjId,
                                  HasilImporLegal hasil, QString namaFile);

    // The save of one batch (tests put their own); the default posts it with simpanBerkas.
    using SimpanBatch = std::function<QCoro::Task<BookingResult>(std::shared_ptr<KaveraApi>, FormBody, QString)>;
    static SimpanBatch &simpanBatch();

    static constexpr int kLebar = 820;
    static constexpr int kBarisMasalahMaks = 100;

    // ---- state
    const HasilImporLegal &hasil() const { return _hasil; }
    bool menyimpan() const { return _menyimpan; }
    int tersimpan() const { return _tersimpan; }
    const std::optional<QString> &galat() const { return _galat; }

    // ---- parts
    Tombol *tombolSimpan() const { return _simpan; }
    Tombol *tombolBatal() const { return _batal; }
    TeksTema *teksGalat() const { return _teksGalat; }

    // ---- actions (as the controls do)
    QCoro::Task<void> simpan();
    // The close button and the outlined button: true when something was saved.
    void tutup();

Q_SIGNALS:
    void berubah();

private:
    void _bangun();
    void _perbarui();

    std::shared_ptr<KaveraApi> _api;
    QString _prjId;
    HasilImporLegal _hasil;
    bool _menyimpan = false;
    int _tersimpan = 0;
    std::optional<QString> _galat;

    Tombol *_simpan = nullptr;
    Tombol *_batal = nullptr;
    TeksTema *_teksGalat = nullptr;
};

} // namespace lotwise
