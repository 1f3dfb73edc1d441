#pragma once

// The period filter of a list page's history tab (the customer payments and the deposits pages
// hold their contracts on tab 0 and their payment history on tab 1): its chip and its part of
// the filter sheet, shown on the history tab only, and the choice of a period, which for
// "Pilih Tanggal" first asks the range with the page's own picker (`Page::pemilihRentang()`).
// What a new period loads stays with the page.
//
//   QCoro::Task<bool> t = gantiPeriode(this, p, _periode, _rentangKustom);
//   const bool diganti = co_await std::move(t);

#include <QDateTime>
#include <QList>
#include <QPointer>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "widgets/filter_bar.h"

namespace lotwise {

// The tab that shows the period filter.
inline constexpr int kTabRiwayat = 1;

// The page's pilihPeriode while the page lives.
template <class Page> std::function<void(Periode)> aksiPeriode(Page *page)
{
    QPointer<Page> hidup(page);
    return [hidup](Periode p) {
        if (hidup)
            hidup->pilihPeriode(p);
    };
}

// The period chip of the filter bar (none off the history tab).
template <class Page>
QList<FilterAktif> filterPeriodeRiwayat(Page *page, int tab, Periode periode,
                                        const std::optional<RentangTanggal> &kustom)
{
    if (tab != kTabRiwayat)
        return {};
    return {filterPeriode(periode, kustom, aksiPeriode(page))};
}

// The period part of the filter sheet (none off the history tab).
template <class Page>
QList<BagianFilter> bagianPeriodeRiwayat(Page *page, int tab, Periode periode,
                                         const std::optional<RentangTanggal> &kustom)
{
    if (tab != kTabRiwayat)
        return {};
    return {bagianPeriode(periode, kustom, aksiPeriode(page))};
}

// Sets `periode` (members of `page`) to `p`; for "Pilih Tanggal" only after the page's picker gave
// a range, kept in `kustom`. False when nothing changed: no picker, the picker cancelled, or the
// page closed while it was open.
template <class Page>
QCoro::Task<bool> gantiPeriode(Page *page, Periode p, Periode &periode, std::optional<RentangTanggal> &kustom)
{
    QPointer<Page> hidup(page);
    if (p == Periode::kustom) {
        const typename Page::PilihRentang pemilih = Page::pemilihRentang();
        if (!pemilih)
            co_return false;
        QCoro::Task<std::optional<RentangTanggal>> t =
            pemilih(page, pilihanRentang(QDateTime::currentDateTime(), kustom));
        const std::optional<RentangTanggal> r = co_await std::move(t);
        if (!hidup || !r)
            co_return false;
        kustom = r;
    }
    periode = p;
    co_return true;
}

} // namespace lotwise
