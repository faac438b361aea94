#pragma once

#include "app/commands/CommandTable.h"

// `velmora report certificate`: a certificate of one position issued through the same logic as
// the certificate window, on a defined type (option "kind") or on a one-off model built from the
// base model with the ticked boxes (option "boxes": "1,2,5,22"), kept like every certificate and
// copied to the file named by "to". A number given with "number" leaves the counter as it is.
namespace CertificateCommand {
CommandOutcome issue(const CommandRequest& request, const CommandProgress& progress);
}
