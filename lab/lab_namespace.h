#pragma once

namespace pelorix::lab {

// True only inside the client namespace of a lab that lab/lab built (plab-*-client): the one
// place where the lab's tools may sweep a network.
bool in_lab_client_namespace();

} // namespace pelorix::lab
