#pragma once

// The artwork picker of the pattern settings dialog over the aperture editor in selection mode
// (installed with Usrvcl::SetArtworkPicker): the editor on a copy of the table with the
// request's row selected; OK stores the row chosen.

namespace Usrvcl {
struct TArtworkPickRequest;
}

bool PickArtworkInEditor(Usrvcl::TArtworkPickRequest& request);
