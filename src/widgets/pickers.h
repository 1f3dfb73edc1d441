#pragma once

// The two modal pickers that hand one chosen record back to the screen that opened them: the
// search picker (any kind of record, a search field and optional group chips) and the unit
// picker (the available units of one project in a table with a search field and four filters,
// marking the units another sale of the same batch already holds). Both open through
// tampilDialog, so a tap outside closes them like "Tutup".
//
//   std::optional<Konsumen> k = co_await showSearchPicker<Konsumen>(
//       this, QStringLiteral("Pilih Konsumen"), proyek.nama, QStringLiteral("Cari nama atau HP…"),
//       [md] { return md->konsumen(id); }, [](const Konsumen &k) { return k.nama % u' ' % k.hp; },
//       [](QWidget *, const Konsumen &k) -> QWidget * { return new TeksTema(k.nama); });

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/master.h"

class QComboBox;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QHBoxLayout;

namespace lotwise {

class ChipPil;
class TeksTema;

namespace pickers {

// The matching rule of both pickers: every word of the query (split at runs of white space,
// empty words dropped) occurs in the text, ignoring letter case, in any order. A query without
// words matches every text.
bool cocok(const QString &teks, const QString &query);
// The side margin of picker dialogs: 16 in a narrow window, else 26.
int tepi(const QWidget *w);

} // namespace pickers

// What the search picker shows; records are referred to by their index in the loaded list.
struct SumberPickerCari {
    QString judul;
    QString subjudul;
    QString hint;
    // Loads the records (keeping them on the caller's side) and gives their number; throws on
    // failure.
    std::function<QCoro::Task<int>()> muat;
    std::function<QString(int)> teksCari;
    std::function<QWidget *(int)> bangunBaris;
    std::function<QCoro::Task<QStringList>()> loadGroups; // optional
    std::function<QString(int)> groupOf;                  // optional: chips only with it
};

// The content of the search picker dialog (also used directly by the tests).
class PickerCari : public QWidget {
    Q_OBJECT

public:
    explicit PickerCari(SumberPickerCari sumber, QWidget *parent = nullptr);
    ~PickerCari() override;

    QLineEdit *kolomCari() const { return _cari; }
    bool termuat() const { return _jumlah.has_value(); }
    bool gagal() const { return _galat.has_value(); }
    // The indices of the records shown, in the loader's order.
    const QList<int> &tampil() const { return _tampil; }
    // The group chips offered ("Semua grup" not included); empty when none is shown.
    const QStringList &grup() const { return _chip; }
    const std::optional<QString> &grupDipilih() const { return _grupDipilih; }
    void pilihGrup(std::optional<QString> grup);
    QString teksJumlah() const;
    // The tappable rows of the list, in order.
    QList<QWidget *> baris() const;
    // Asks the loader again.
    void cobaLagi();
    // Forgets the loaders and builders it was given (their page has gone): a load under way ends
    // unseen and nothing asks them again.
    void lepasSumber();

Q_SIGNALS:
    void dipilih(int indeks);
    void tutup();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QCoro::Task<void> _muat();
    QCoro::Task<void> _muatGrup();
    void _saring();
    void _bangunChip();

    SumberPickerCari _s;
    QLineEdit *_cari;
    QScrollArea *_gulirChip;
    QWidget *_isiChip;
    QHBoxLayout *_lapisChip;
    TeksTema *_teksJumlah;
    QWidget *_isiDaftar;
    QVBoxLayout *_lapisDaftar;
    std::optional<int> _jumlah;
    std::optional<QString> _galat;
    std::optional<QStringList> _groups;
    bool _grupDiminta = false;
    QString _query;
    std::optional<QString> _grupDipilih;
    QList<int> _tampil;
    QStringList _chip;
    int _putaran = 0; // which load is current
    bool _fokusAwal = false;
    bool _lepas = false;
};

// The content of the unit picker dialog (also used directly by the tests).
class PickerUnit : public QWidget {
    Q_OBJECT

public:
    using MuatUnit = std::function<QCoro::Task<QList<Unit>>()>;
    using MuatTag = std::function<QCoro::Task<QList<UnitTag>>()>;

    // `dipakai`: unit id → number (from 1) of the other sale of the batch that holds it.
    PickerUnit(const Proyek &proyek, QHash<QString, int> dipakai, MuatUnit muatUnit, MuatTag muatTag,
               QWidget *parent = nullptr);
    ~PickerUnit() override;

    // The project's units in their sorted order (empty until loaded).
    const QList<Unit> &unit() const { return _unit; }
    bool termuat() const { return _termuat; }
    bool gagal() const { return _galat.has_value(); }
    // The units passing the filters, in order.
    const QList<Unit> &tampil() const { return _tampil; }
    QString subjudul() const;
    QString teksKaki() const;
    QLineEdit *kolomCari() const { return _cari; }
    // The drop-down of a filter: 0 Cluster, 1 Tipe, 2 Kategori, 3 LOT.
    QComboBox *filter(int i) const { return _filter[i]; }
    // The rows of the list in order; a taken unit's row is disabled.
    QList<QWidget *> baris() const;
    void cobaLagi();
    // As PickerCari::lepasSumber.
    void lepasSumber();

    // Sorting of the loaded units: by "<cluster> <block>" in plain character order.
    static QList<Unit> urutkan(QList<Unit> unit, const QString &proyekId);

Q_SIGNALS:
    void dipilih(const lotwise::Unit &unit);
    void tutup();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QCoro::Task<void> _muat();
    QCoro::Task<void> _ambilTag();
    void _isiFilter();
    void _saring();
    QWidget *_bangunBaris(const Unit &u, bool sempit);

    Proyek _proyek;
    QHash<QString, int> _dipakai;
    MuatUnit _muatUnit;
    MuatTag _muatTag;
    class KepalaPicker *_kepala;
    QWidget *_barFilter;
    QLineEdit *_cari;
    QComboBox *_filter[4];
    QWidget *_kepalaKolom;
    QWidget *_isiDaftar;
    QVBoxLayout *_lapisDaftar;
    TeksTema *_kaki;
    QList<Unit> _unit;
    QList<Unit> _tampil;
    bool _termuat = false;
    std::optional<QString> _galat;
    std::optional<QList<UnitTag>> _tags;
    bool _tagDiminta = false;
    QString _query;
    int _putaran = 0;
    bool _fokusAwal = false;
    bool _sempit = false;
    bool _lepas = false;
};

namespace detail {

template <typename T>
QCoro::Task<int> muatKe(std::function<QCoro::Task<QList<T>>()> loader, std::shared_ptr<QList<T>> data)
{
    QCoro::Task<QList<T>> tugas = loader();
    QList<T> hasil = co_await std::move(tugas);
    *data = std::move(hasil);
    co_return int(data->size());
}

// Opens the search picker on the window of `konteks`; the index chosen, or none.
QCoro::Task<std::optional<int>> bukaPickerCari(QWidget *konteks, SumberPickerCari sumber);

} // namespace detail

// The search picker: yields the chosen record, or none when it is closed without a choice.
template <typename T>
QCoro::Task<std::optional<T>> showSearchPicker(QWidget *konteks, QString judul, QString subjudul, QString hint,
                                               std::function<QCoro::Task<QList<T>>()> loader,
                                               std::function<QString(const T &)> teksCari,
                                               std::function<QWidget *(QWidget *, const T &)> bangunBaris,
                                               std::function<QCoro::Task<QStringList>()> loadGroups = {},
                                               std::function<QString(const T &)> groupOf = {})
{
    auto data = std::make_shared<QList<T>>();
    QPointer<QWidget> ctx(konteks);
    SumberPickerCari s;
    s.judul = std::move(judul);
    s.subjudul = std::move(subjudul);
    s.hint = std::move(hint);
    s.muat = [loader, data]() { return detail::muatKe<T>(loader, data); };
    s.teksCari = [teksCari, data](int i) { return teksCari(data->at(i)); };
    s.bangunBaris = [bangunBaris, data, ctx](int i) { return bangunBaris(ctx.data(), data->at(i)); };
    s.loadGroups = std::move(loadGroups);
    if (groupOf)
        s.groupOf = [groupOf, data](int i) { return groupOf(data->at(i)); };
    QCoro::Task<std::optional<int>> tugas = detail::bukaPickerCari(konteks, std::move(s));
    const std::optional<int> i = co_await std::move(tugas);
    if (!i || *i < 0 || *i >= data->size())
        co_return std::nullopt;
    co_return data->at(*i);
}

// The unit picker: yields the chosen unit, or none when it is closed without a choice.
QCoro::Task<std::optional<Unit>> showUnitPicker(QWidget *konteks, QHash<QString, int> dipakai,
                                                PickerUnit::MuatUnit muatUnit, PickerUnit::MuatTag muatTag,
                                                Proyek proyek);

} // namespace lotwise
