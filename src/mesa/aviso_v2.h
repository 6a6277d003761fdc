#pragma once
// The tone of a V2 screen notice, shared by the frame and the table actions.

namespace mesalto::mesa {

enum class TTomAvisoV2 { taNormal, taAlerta, taErro, taSucesso };

} // namespace mesalto::mesa
