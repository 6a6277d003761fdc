#pragma once
// The tone of a V2 screen notice, shared by the frame and the table actions.

namespace mesalto::mesa {

// Tests and logs record these as numbers: keep the order.
enum class TTomAvisoV2 { taSucesso, taAlerta, taErro, taNormal };

} // namespace mesalto::mesa
