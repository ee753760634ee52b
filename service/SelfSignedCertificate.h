#pragma once
#include <string>

// The service's TLS identity for the loopback host: an EC P-256 key and a self-signed
// certificate for "localhost", 127.0.0.1 and ::1, made at first start into the data folder
// (both files 0600) and kept from then on. The game trusts the certificate by its file.
namespace SelfSignedCertificate {

// Makes the pair unless both files exist.
void EnsureFor(const std::string& certificatePath, const std::string& keyPath);

}  // namespace SelfSignedCertificate
