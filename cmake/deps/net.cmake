# HTTP requests (libcurl, OpenSSL flavour) for the net service and the ciphers, hashes and random
# source (OpenSSL) of the crypto service.
find_package(CURL REQUIRED)
find_package(OpenSSL 3 REQUIRED)
target_link_libraries(engine PUBLIC CURL::libcurl OpenSSL::Crypto OpenSSL::SSL)
