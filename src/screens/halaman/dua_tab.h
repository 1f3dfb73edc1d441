#pragma once

// The head of a list page with two tabs, the contracts (tab 0) and their payment history
// (tab 1), as the customer payments and the deposits pages have it: the filter bar (the project
// field, the search, and on the history tab the period chip) in row 1 of the page's
// HalamanDaftar, the tab chooser in row 2 and the content switcher in row 3; then the switch to
// a tab's content with that tab's loading text, and the busy flags of the two lists' loads. The
// page keeps the rest of its state and builds each tab's content; it gives its texts and,
// through `Page`, pilihProyek, setCari, pilihPeriode, pilihTab and bagian, called while the page
// lives.
//
//   _dua = DuaTab::pasang(this, _h, opsi, aktif());
//   ...
//   _dua.perbarui(aktif(), _tab);               // after any change
//   _dua.mulai(1); ... _dua.selesai(1);         // a list's load
//   _dua.tampil(isi, _tab);                     // a tab's content

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "models/master.h"
#include "screens/halaman/halaman_daftar.h"
#include "widgets/filter_bar.h"

class QLineEdit;
class QWidget;

namespace lotwise {

class ArahSwitcher;
class BarFilter;
class SegmenPil;

class DuaTab {
public:
    struct Opsi {
        // The prefix of the parts' names ("bayar" → "bayar.cari", "bayar.filter", "bayar.tab").
        QString awalan;
        QString petunjukCari;
        // The two tabs' labels and what the loading layer says on each.
        QStringList labelTab;
        QStringList pesanMuat;
        // The space under the filter bar and the name of the tab row.
        int jarakFilter = 16;
        QString namaBarisTab;
    };
    // What the head calls on the page.
    struct Aksi {
        std::function<void(const Proyek &)> pilihProyek;
        std::function<void(const QString &)> setCari;
        std::function<void(Periode)> pilihPeriode;
        std::function<void(int)> pilihTab;
        std::function<QList<BagianFilter>()> bagian;
    };

    DuaTab() = default;

    // Builds the head on `h` for `page`; `aktif` is the filter bar's first chips.
    template <class Page> static DuaTab pasang(Page *page, HalamanDaftar *h, Opsi opsi, QList<FilterAktif> aktif)
    {
        QPointer<Page> hidup(page);
        Aksi a;
        a.pilihProyek = [hidup](const Proyek &p) {
            if (hidup)
                hidup->pilihProyek(p);
        };
        a.setCari = [hidup](const QString &t) {
            if (hidup)
                hidup->setCari(t);
        };
        a.pilihPeriode = [hidup](Periode p) {
            if (hidup)
                hidup->pilihPeriode(p);
        };
        a.pilihTab = [hidup](int tab) {
            if (hidup)
                hidup->pilihTab(tab);
        };
        a.bagian = [hidup] { return hidup ? hidup->bagian() : QList<BagianFilter>(); };
        return DuaTab(h, std::move(opsi), std::move(a), std::move(aktif));
    }

    BarFilter *bar() const { return _bar; }
    QLineEdit *editCari() const { return _editCari; }
    SegmenPil *segmenTab() const { return _segmenTab; }
    ArahSwitcher *switcher() const { return _switcher; }

    // After a change of the page: the title, the project field, the filter chips, the tab.
    void perbarui(QList<FilterAktif> aktif, int tab);
    // Shows `isi` as the content of `tab`, the loading layer busy while that tab's list loads,
    // and lays out.
    void tampil(QWidget *isi, int tab);

    // The loads of the two lists (0: the contracts, 1: the history): busy from the request to
    // its answer. A load is counted as finished when the last of the busy lists has answered.
    bool sibuk(int tab) const { return _sibuk[tab == 0 ? 0 : 1]; }
    bool adaSibuk() const { return _sibuk[0] || _sibuk[1]; }
    void mulai(int tab) { _sibuk[tab == 0 ? 0 : 1] = true; }
    void selesai(int tab)
    {
        _sibuk[tab == 0 ? 0 : 1] = false;
        if (!sibuk(tab == 0 ? 1 : 0))
            ++_jumlahSelesai;
    }
    int jumlahSelesai() const { return _jumlahSelesai; }

private:
    DuaTab(HalamanDaftar *h, Opsi opsi, Aksi aksi, QList<FilterAktif> aktif);
    // "Semua" again when the period chip is removed.
    std::function<void()> _reset() const;

    HalamanDaftar *_h = nullptr;
    Opsi _opsi;
    Aksi _aksi;
    BarFilter *_bar = nullptr;
    QLineEdit *_editCari = nullptr;
    SegmenPil *_segmenTab = nullptr;
    ArahSwitcher *_switcher = nullptr;
    bool _sibuk[2] = {false, false};
    int _jumlahSelesai = 0;
};

} // namespace lotwise
