#pragma once

// The one screen behind every master-data page: it reads the page's description and shows it
// (title and status line, the tab selector, the project choice and the search, the sortable
// table, the loading, empty and failure panels), opens a row in the detail dialog and hands a
// record to the add/edit form. Rows are kept per tab and project, in memory, for as long as the
// page is open; nothing is written to disk.
//
//   auto *hal = DataMasterScreen::halaman(session, Hal::tipeUnit, proyekId); // the shell's page

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/master.h"
#include "screens/master/master_spek.h"
#include "services/auth_service.h"
#include "widgets/tabel_urut.h"

class QLineEdit;
class QVBoxLayout;

namespace lotwise {

class HalamanDaftar;
class IkonBulat;
class KontenShell;
class PickerField;
class SegmenPil;
class TeksTema;
class Tombol;

class DataMasterScreen : public QWidget {
    Q_OBJECT

public:
    // `spek` in place of the page's own description (tests); none: spekMaster(hal).
    DataMasterScreen(UserSession session, Hal hal, std::optional<QString> proyekId, const SpekMaster *spek = nullptr,
                     QWidget *parent = nullptr);
    ~DataMasterScreen() override;

    static KontenShell *halaman(const UserSession &session, Hal hal, std::optional<QString> proyekId);

    // The rows of one tab and project, as loaded (or loading).
    struct Muatan {
        bool memuat = true;
        std::optional<QList<RekMaster>> baris;
        std::optional<QString> galat;
        // The search text of every row, made once per load.
        QStringList cari;
        // When this key's last load succeeded.
        std::optional<QDateTime> diperbarui;
        int generasi = 0;
        // Counts the row lists this key has held: a kept order belongs to one of them.
        int isiKe = 0;
        // Every loaded row's position in the order of one column and direction (key: column * 2,
        // plus 1 descending), made at the first sort by it and kept with the rows; a search then
        // keeps its matches in that order.
        QHash<int, QList<qsizetype>> tertata;
    };

    // ---- state
    const SpekMaster &spek() const { return *_spek; }
    const TabMaster &tabKini() const;
    int tab() const { return _tab; }
    const std::optional<QString> &proyek() const { return _proyek; }
    const QString &cari() const { return _cari; }
    // The cache key of the tab and project on show.
    QString kunci() const;
    const KlienMaster &api() const { return _api; }
    bool memuat() const;
    // The current key's load (none before it started).
    const Muatan *muatan() const;
    // The positions (in the loaded rows) of the rows the search lets through, in loaded order.
    QList<qsizetype> cocok() const;
    // The rows on show, in the table's order.
    QList<RekMaster> tampil() const;
    // "12 tipe unit dari 40  ·  klik baris untuk rincian".
    QString teksHitung() const;
    UrutTabel urut() const;

    // ---- parts
    HalamanDaftar *kerangka() const { return _h; }
    Tombol *tombolMuatUlang() const;
    Tombol *tombolTambah() const { return _tambah; }
    IkonBulat *ikonTambah() const { return _tambahIkon; }
    TeksTema *subjudul() const;
    SegmenPil *pilihTab() const { return _segmen; }
    PickerField *fieldProyek() const { return _fieldProyek; }
    QLineEdit *fieldCari() const { return _editCari; }
    TabelUrut *tabel() const { return _tabel; }
    TeksTema *labelHitung() const { return _labelHitung; }
    QWidget *konten() const { return _konten; }

    // ---- actions (as the controls do)
    void setTab(int indeks);
    void setProyek(std::optional<QString> id);
    void setCari(const QString &teks);
    // As a click on the title of column i.
    void klikKolom(int i);
    void segarkan();
    QCoro::Task<void> rincian(RekMaster rek);
    QCoro::Task<void> form(std::optional<RekMaster> rek);

Q_SIGNALS:
    // A load of the current key finished (its rows or its failure are on show).
    void selesaiMuat();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    // The current key's load, started when there is none (or, with `ulang`, again).
    void _muat(bool ulang = false);
    QCoro::Task<void> _baca(QString kunci, std::shared_ptr<Muatan> tujuan, int generasi, TabMaster tab,
                            std::optional<QString> proyek);
    // After a save or delete went out (whatever its outcome): every list of the page is dropped
    // and the one on show read again.
    void _setelahTulis();
    QCoro::Task<void> _muatProyek();
    QCoro::Task<void> _bukaMenuProyek();
    void _bangun();
    void _bangunSegmen();
    void _perbarui();
    void _perbaruiKonten();
    void _isiTabel(const std::shared_ptr<Muatan> &m, const QList<qsizetype> &t);

    UserSession _session;
    Hal _hal;
    const SpekMaster *_spek;
    KlienMaster _api;
    int _tab = 0;
    std::optional<QString> _proyek;
    std::optional<QList<Proyek>> _proyekList;
    QHash<QString, std::shared_ptr<Muatan>> _cache;
    QString _cari;
    // The last search's matches, for the rows and the count of one keystroke.
    struct Cocok {
        const Muatan *muatan = nullptr;
        int isiKe = -1;
        QString cari;
        QList<qsizetype> indeks;
    };
    mutable std::optional<Cocok> _cocok;

    HalamanDaftar *_h = nullptr;
    Tombol *_tambah = nullptr;
    IkonBulat *_tambahIkon = nullptr;
    SegmenPil *_segmen = nullptr;
    PickerField *_fieldProyek = nullptr;
    QLineEdit *_editCari = nullptr;
    QVBoxLayout *_lapisKonten = nullptr;
    TeksTema *_labelHitung = nullptr;
    QPointer<TabelUrut> _tabel;
    // The tab the table was made for: another tab starts with a table (and a sort) of its own.
    int _tabTabel = -1;
    QPointer<QWidget> _konten;
};

} // namespace lotwise
