#include "services/penerima_kabar.h"

#include "services/alarm_tim.h"
#include "services/kabar.h"
#include "services/pengaturan_peran.h"
#include "services/tindak_lanjut.h"

namespace lotwise {

void pasangPenerimaKabar()
{
    PenerimaKabar p;
    // "keadaan": the role settings reload when the server's change stamp differs from ours.
    p.stempelPeranAktif = []() -> QString { return PengaturanPeranStore::aktif.value().diubah; };
    p.tungguMuatPeran = []() -> QCoro::Task<void> { return PengaturanPeranStore::tungguMuat(); };
    p.muatPeran = [](UserSession s) -> QCoro::Task<void> { return PengaturanPeranStore::muat(std::move(s)); };
    // "tim": a colleague's follow-up note; every accepted connection refreshes the notes.
    p.tim = [](UserSession s, boost::json::object o) -> QCoro::Task<void> {
        return TindakLanjutStore::terima(std::move(s), std::move(o));
    };
    p.segarkanCatatan = [](UserSession s) -> QCoro::Task<void> { return TindakLanjutStore::segarkan(std::move(s)); };
    // "alarm": the team-alarm state changed on the server; the client refreshes (one refresh in
    // flight at most) and then raises its counter.
    p.alarm = [](const UserSession &s) {
        QCoro::Task<void> t = AlarmTim::terimaKabar(s);
        Q_UNUSED(t);
    };
    Kabar::aturPenerima(std::move(p));
}

} // namespace lotwise
