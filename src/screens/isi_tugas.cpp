/*
 * Adapts the application's forms and dialogs to the set of callbacks that task items call, and
 * hands that set over through langkah_tugas::aturAksiIsi. The adapters are coroutines: each opens
 * one form over the given widget, waits until it closes and passes on whether something was saved.
 * The sales form and the notice are the exceptions, as they only tell that they have closed.
 * Nothing opens while the set is being installed.
 */
#include "screens/isi_tugas.h"

#include <QPointer>

#include <optional>

#include "screens/bayar/form_bayar.h"
#include "screens/bookingfee/form_terima_bf.h"
#include "screens/kontrak/pratinjau_kontrak.h"
#include "screens/kpr/form_isi_bank.h"
#include "screens/kpr/rincian_kpr.h"
#include "screens/penjualan/penjualan_form_screen.h"
#include "services/langkah_tugas.h"
#include "shell/halaman.h"
#include "shell/wadah_konten.h"
#include "widgets/motion.h"
#include "widgets/tanya_ya.h"

namespace lotwise {

namespace {

// The sales form for one new sale of the project, in a content page over the whole window;
// completes when the page is closed (its back link, or the form closing itself).
QCoro::Task<void> _bukaPenjualan(QWidget *konteks, UserSession session, QString proyekId)
{
    std::function<QWidget *(DialogMotion &)> bangun = [session, proyekId](DialogMotion &d) -> QWidget * {
        PenjualanFormScreen::Argumen arg;
        arg.session = session;
        arg.jumlah = 1;
        arg.proyekId = proyekId;
        auto *wadah =
            new WadahKonten(PenjualanFormScreen::halaman(std::move(arg)), QStringLiteral("Kembali ke onboarding"));
        QPointer<DialogMotion> dp(&d);
        // Closing the motion is what ends tampilPenuh, so without this connection the awaiting
        // task would never go on after the page closes.
        QObject::connect(wadah, &WadahKonten::ditutup, &d, [dp] {
            if (dp)
                dp->tutup();
        });
        return wadah;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilPenuh(konteks, std::move(bangun), false);
    // The result is dropped: the caller learns that the page has closed, not whether a sale was
    // stored.
    co_await std::move(t);
}

QCoro::Task<bool> _bukaKontrak(QWidget *konteks, BookingSiapKontrak booking, std::shared_ptr<KaveraApi> api,
                               QString proyekId)
{
    QCoro::Task<std::optional<bool>> t =
        PratinjauKontrak::buka(konteks, std::move(booking), std::move(api), std::move(proyekId));
    const std::optional<bool> hasil = co_await std::move(t);
    // A dialog closed without an answer gives nullopt, which counts as no contract made.
    co_return hasil.value_or(false);
}

QCoro::Task<bool> _bukaBookingFee(QWidget *konteks, BookingRingkas booking, std::shared_ptr<KaveraApi> api)
{
    // A tap outside does not close the receipt form.
    QCoro::Task<bool> t = FormTerimaBf::buka(konteks, std::move(booking), std::move(api), false);
    const bool disimpan = co_await std::move(t);
    co_return disimpan;
}

QCoro::Task<bool> _bukaBayar(QWidget *konteks, KontrakBayar kontrak, std::shared_ptr<KaveraApi> api, Proyek proyek)
{
    QCoro::Task<bool> t = FormBayar::buka(konteks, std::move(api), std::move(kontrak), std::move(proyek));
    const bool disimpan = co_await std::move(t);
    co_return disimpan;
}

QCoro::Task<bool> _bukaBank(QWidget *konteks, ProsesKpr proses, std::shared_ptr<KaveraApi> api)
{
    QCoro::Task<std::optional<bool>> t = FormIsiBank::buka(konteks, std::move(proses), std::move(api));
    const std::optional<bool> hasil = co_await std::move(t);
    co_return hasil.value_or(false);
}

QCoro::Task<void> _beritahu(QWidget *konteks, QString judul, QString teks)
{
    Pemberitahuan p;
    p.nama = QStringLiteral("pemberitahuanTugas");
    p.judul = std::move(judul);
    p.teks = std::move(teks);
    QCoro::Task<void> t = tampilPemberitahuan(konteks, std::move(p));
    co_await std::move(t);
}

} // namespace

void pasangAksiIsiTugas()
{
    AksiIsiTugas aksi;
    aksi.penjualan = _bukaPenjualan;
    aksi.kontrak = _bukaKontrak;
    aksi.bookingFee = _bukaBookingFee;
    aksi.bayar = _bukaBayar;
    aksi.bank = _bukaBank;
    aksi.rincianKpr = buatRincianKpr;
    aksi.pemberitahuan = _beritahu;
    // Gives a task a check to call after a wait. The QPointer does not keep the widget alive and
    // turns null when the widget is destroyed, so the check then changes from true to false.
    aksi.pantau = [](QWidget *konteks) -> std::function<bool()> {
        const QPointer<QWidget> hidup(konteks);
        return [hidup] { return !hidup.isNull(); };
    };
    langkah_tugas::aturAksiIsi(std::move(aksi));
}

} // namespace lotwise
